// Replaced hooks are what the engine uses: a box pictogram (the user-defined code F040) 20
// pixels wide that the hooks measure, hit-test and draw, a byte-type hook that splits
// hiragana into single bytes, and line-break, word-break, erase and scroll hooks.

#include <string>

#include "Platform/Graphics/TextDrawing.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::kBackspace;
using enginetest::kLeftArrow;
using enginetest::kRightArrow;
using enginetest::Selection;

const std::string kBox = "\xF0\x40";
constexpr int kBoxWidth = 20;
constexpr Point kOneToOne{1, 1};

bool boxAt(const char* text, long length, long at) {
    return at + 1 < length && static_cast<UInt8>(text[at]) == 0xF0 &&
           static_cast<UInt8>(text[at + 1]) == 0x40;
}

// The end of the plain stretch from `at`: the next box or the run's end.
long stretchEnd(const char* text, long length, long at) {
    while (at < length && !boxAt(text, length, at)) ++at;
    return at;
}

short plainWidth(const char* text, long length, long offset) {
    return CharToPixel(const_cast<Ptr>(text), length, 0, offset, leftCaret, onlyStyleRun, kOneToOne,
                       kOneToOne);
}

short boxCharToPixel(const char* text, long length, Fixed, long offset, short, JustStyleCode, short,
                     WEReference) {
    short x = 0;
    for (long at = 0; at < offset && at < length;) {
        if (boxAt(text, length, at)) {
            x += kBoxWidth;
            at += 2;
            continue;
        }
        const long end = stretchEnd(text, length, at);
        x += plainWidth(text + at, end - at, std::min(offset, end) - at);
        at = end;
    }
    return x;
}

// A box's left half hits before it, its right half after it.
long boxPixelToChar(const char* text, long length, Fixed, Fixed* ioWidth, signed char* edge,
                    JustStyleCode, Fixed, WEReference) {
    long width = *ioWidth >> 16;
    for (long at = 0; at < length;) {
        const long end = boxAt(text, length, at) ? at + 2 : stretchEnd(text, length, at);
        const long stretch = end == at + 2 && boxAt(text, length, at)
                                 ? kBoxWidth
                                 : plainWidth(text + at, end - at, end - at);
        if (width < stretch) {
            *ioWidth = -65536;
            if (boxAt(text, length, at)) {
                *edge = width < kBoxWidth / 2 ? kWELeadingEdge : kWETrailingEdge;
                return width < kBoxWidth / 2 ? at : at + 2;
            }
            Boolean leading = false;
            Fixed left = 0;
            const short hit = PixelToChar(const_cast<Ptr>(text + at), end - at, 0, width << 16,
                                          &leading, &left, onlyStyleRun, kOneToOne, kOneToOne);
            *edge = leading ? kWELeadingEdge : kWETrailingEdge;
            return at + hit;
        }
        width -= stretch;
        at = end;
    }
    *ioWidth = width << 16;
    *edge = kWETrailingEdge;
    return length;
}

int gBoxesDrawn = 0;

OSStatus boxDrawText(const char* text, long length, Fixed, JustStyleCode, WEReference) {
    FontInfo info{};
    GetFontInfo(&info);
    for (long at = 0; at < length;) {
        if (boxAt(text, length, at)) {
            Point pen{};
            GetPortPenLocation(GetQDGlobalsThePort(), &pen);
            const Rect box{.top = static_cast<short>(pen.v - info.ascent),
                           .left = pen.h,
                           .bottom = static_cast<short>(pen.v + info.descent),
                           .right = static_cast<short>(pen.h + kBoxWidth)};
            FrameRect(&box);
            Move(kBoxWidth, 0);
            ++gBoxesDrawn;
            at += 2;
            continue;
        }
        const long end = stretchEnd(text, length, at);
        DrawText(text, static_cast<short>(at), static_cast<short>(end - at));
        at = end;
    }
    return noErr;
}

void installBoxHooks(WEReference we) {
    WECharToPixelUPP c2p = NewWECharToPixelUPP(&boxCharToPixel);
    WEPixelToCharUPP p2c = NewWEPixelToCharUPP(&boxPixelToChar);
    WEDrawTextUPP draw = NewWEDrawTextUPP(&boxDrawText);
    EXPECT_EQ(WESetInfo(weCharToPixelHook, &c2p, we), noErr);
    EXPECT_EQ(WESetInfo(wePixelToCharHook, &p2c, we), noErr);
    EXPECT_EQ(WESetInfo(weDrawTextHook, &draw, we), noErr);
}

// Hiragana (first byte 0x82) as single bytes: a byte the platform takes for a first byte.
short splitHiragana(const char* text, short offset, ScriptCode script, WEReference) {
    if (static_cast<UInt8>(text[offset]) == 0x82) return smSingleByte;
    return CharacterByteType(const_cast<Ptr>(text), offset, script);
}

class BoxHooksTest : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        makeEngine(240, 60);
        installBoxHooks(we());
        gBoxesDrawn = 0;
    }
    short widthOf(const std::string& bytes) {
        return TextWidth(bytes.data(), 0, static_cast<short>(bytes.size()));
    }
};

TEST_F(BoxHooksTest, MeasuringGoesThroughTheCharacterToPixelHook) {
    setText("ab" + kBox + "c");
    EXPECT_EQ(WEGetMaxLineWidth(we()), widthOf("ab") + kBoxWidth + widthOf("c"));
}

// The view starts at 4; the caret after the box stands 20 pixels right of its left edge.
TEST_F(BoxHooksTest, TheDrawingHookDrawsTheBoxAndTheCaretStandsAfterIt) {
    setText("a" + kBox);
    select(3, 3);
    WEUpdate(nullptr, we());
    EXPECT_GT(gBoxesDrawn, 0);
    const int boxLeft = 4 + widthOf("a");
    FontInfo info{};
    GetFontInfo(&info);
    const int middle = 4 + (info.ascent + info.descent) / 2;
    EXPECT_EQ(pixel(boxLeft, middle), 0x000000u) << "the box's left side";
    EXPECT_EQ(pixel(boxLeft + kBoxWidth / 2, middle), 0xFFFFFFu) << "inside the box";
    EXPECT_EQ(pixel(boxLeft + kBoxWidth, middle), 0x000000u) << "the caret after the box";
}

// Up keeps the caret's distance from the left, so a caret in a line of "i"s below the box
// lands before the box from its left half and after it from its right half.
TEST_F(BoxHooksTest, HitTestingGoesThroughThePixelToCharacterHook) {
    setText("a" + kBox + "z\r" + std::string(60, 'i'));
    const int boxLeft = widthOf("a");
    int inLeftHalf = 0;
    int inRightHalf = 0;
    for (long column = 0; column <= 60; ++column) {
        const int x = widthOf(std::string(static_cast<std::size_t>(column), 'i'));
        select(5 + column, 5 + column);
        key(enginetest::kUpArrow);
        const long landed = selection().start;
        EXPECT_NE(landed, 2) << "column " << column << " landed inside the box";
        if (x >= boxLeft && x < boxLeft + kBoxWidth / 2) {
            EXPECT_EQ(landed, 1) << "x " << x;
            ++inLeftHalf;
        } else if (x >= boxLeft + kBoxWidth / 2 && x < boxLeft + kBoxWidth) {
            EXPECT_EQ(landed, 3) << "x " << x;
            ++inRightHalf;
        }
    }
    EXPECT_GT(inLeftHalf, 0);
    EXPECT_GT(inRightHalf, 0);
}

TEST_F(BoxHooksTest, TheCharacterByteHookDecidesWhatAnArrowAndADeleteKeyTake) {
    WECharByteUPP bytes = NewWECharByteUPP(&splitHiragana);
    ASSERT_EQ(WESetInfo(weCharByteHook, &bytes, we()), noErr);
    setText(sjis("漢あ"));  // 漢 is two bytes, あ now two characters
    select(3, 3);
    EXPECT_EQ(selection(), (Selection{3, 3})) << "between the halves of あ is a boundary now";
    select(4, 4);
    key(kLeftArrow);
    EXPECT_EQ(selection(), (Selection{3, 3}));
    key(kLeftArrow);
    EXPECT_EQ(selection(), (Selection{2, 2}));
    key(kLeftArrow);
    EXPECT_EQ(selection(), (Selection{0, 0}));
    select(4, 4);
    key(kBackspace);
    EXPECT_EQ(hex(text()), hex(sjis("漢") + "\x82"));
    EXPECT_EQ(WECharByte(2, we()), smSingleByte);
}

// Every third byte, whatever the width.
StyledLineBreakCode everyThirdByte(const char*, long length, long start, long end, Fixed*,
                                   long* ioOffset, WEReference) {
    if (end - start <= 3 && end == length) return smBreakOverflow;
    *ioOffset = start + 3;
    return smBreakChar;
}

// Words of two bytes, aligned.
void pairsOfBytes(const char*, short length, short offset, signed char edge, OffPair* breaks,
                  ScriptCode, WEReference) {
    const short at =
        static_cast<short>(edge == kWETrailingEdge && offset > 0 ? offset - 1 : offset);
    breaks[0].offFirst = at / 2 * 2;
    breaks[0].offSecond = std::min<short>(static_cast<short>(at / 2 * 2 + 2), length);
}

short everythingIdeographic(const char*, short, ScriptCode, WEReference) {
    return smCharIdeographic;
}

void eraseRed(const Rect* r, WEReference) {
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(r);
}

int gScrolls = 0;
OSStatus countScroll(WEReference) {
    ++gScrolls;
    return noErr;
}

class OtherHooksTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(240, 60); }
};

TEST_F(OtherHooksTest, TheLineBreakHookDecidesWhereLinesWrap) {
    WELineBreakUPP breaks = NewWELineBreakUPP(&everyThirdByte);
    ASSERT_EQ(WESetInfo(weLineBreakHook, &breaks, we()), noErr);
    setText("abcdefgh\rij");
    EXPECT_EQ(lineStarts(), (std::vector<long>{0, 3, 6, 9}));
}

TEST_F(OtherHooksTest, TheWordBreakAndCharacterTypeHooksMakeTheWords) {
    WEWordBreakUPP words = NewWEWordBreakUPP(&pairsOfBytes);
    WECharTypeUPP types = NewWECharTypeUPP(&everythingIdeographic);
    ASSERT_EQ(WESetInfo(weWordBreakHook, &words, we()), noErr);
    ASSERT_EQ(WESetInfo(weCharTypeHook, &types, we()), noErr);
    setText("ab cd.ef");
    long start = -1;
    long end = -1;
    WEFindWord(3, kWELeadingEdge, &start, &end, we());
    EXPECT_EQ((Selection{start, end}), (Selection{2, 4}));
    EXPECT_EQ(WECharType(2, we()), smCharIdeographic);
    select(0, 0);
    key(kRightArrow, optionKey);
    EXPECT_EQ(selection(), (Selection{2, 2})) << "the space is a word's letter by the type hook";
}

TEST_F(OtherHooksTest, TheEraseHookPaintsBehindTheText) {
    WEEraseUPP erase = NewWEEraseUPP(&eraseRed);
    ASSERT_EQ(WESetInfo(weEraseHook, &erase, we()), noErr);
    setText("a");
    WEUpdate(nullptr, we());
    EXPECT_EQ(pixel(200, 30), 0xFF0000u);
    EXPECT_EQ(pixel(1, 1), 0xFFFFFFu) << "outside the view nothing is erased";
}

TEST_F(OtherHooksTest, TheScrollHookHearsOfEveryScrollAndHooksComeBack) {
    gScrolls = 0;
    WEScrollUPP scroll = NewWEScrollUPP(&countScroll);
    ASSERT_EQ(WESetInfo(weScrollProc, &scroll, we()), noErr);
    WEScroll(0, -30, we());
    EXPECT_EQ(gScrolls, 1);
    LongRect dest{};
    WEGetDestRect(&dest, we());
    EXPECT_EQ(dest.top, 4 - 30);
    WEScrollUPP read = nullptr;
    EXPECT_EQ(WEGetInfo(weScrollProc, &read, we()), noErr);
    EXPECT_EQ(read, scroll);
    WEScrollUPP none = nullptr;
    EXPECT_EQ(WESetInfo(weScrollProc, &none, we()), noErr);
    WEScroll(0, 30, we());
    EXPECT_EQ(gScrolls, 1);
    EXPECT_EQ(WESetInfo('what', &none, we()), weUndefinedSelectorErr);
}

}  // namespace
