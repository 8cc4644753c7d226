#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

using qvtest::PrintTo;

constexpr short kBaseline = 30;

short penH() {
    Point pen{-1, -1};
    GetPen(&pen);
    return pen.h;
}

void drawAt(short h, const std::string& bytes) {
    MoveTo(h, kBaseline);
    DrawText(bytes.data(), 0, static_cast<short>(bytes.size()));
}

struct TextCase {
    const char* label;
    std::string bytes;
};

class DrawnText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DrawnText, MovesThePenByItsWidthAndInksUpToIt) {
    TextTestPort port;
    const std::string& bytes = GetParam().bytes;
    short width = TextWidth(bytes.data(), 0, static_cast<short>(bytes.size()));
    drawAt(10, bytes);
    EXPECT_EQ(penH(), 10 + width) << "the pen moves by TextWidth of " << hex(bytes);
    EXPECT_GE(port.leftmostInk(), 10) << "nothing is drawn left of the pen";
    EXPECT_LT(port.rightmostInk(), 10 + width + 1) << "the ink ends within the advance";
    EXPECT_GE(port.rightmostInk(), 10 + width - 4) << "the last character is inked near the end";
}

INSTANTIATE_TEST_SUITE_P(Text, DrawnText,
                         ::testing::Values(TextCase{"ASCII", "Memo 123"},
                                           TextCase{"kana and kanji", sjis("日本語のメモ")},
                                           TextCase{"mixed", sjis("Aあ1漢z")},
                                           TextCase{"half-width katakana", sjis("ｶﾀｶﾅ")}));

TEST(Text, DrawsInTheForegroundColour) {
    TextTestPort port;
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    drawAt(10, sjis("■"));
    EXPECT_EQ(port.pixel(15, kBaseline - 4), 0xFF0000u) << "the square's inside is solid red";
}

TEST(Text, DrawingStaysInsideTheClip) {
    TextTestPort port;
    Rect left{.top = 0, .left = 0, .bottom = 48, .right = 40};
    ClipRect(&left);
    std::string bytes = sjis("■■■■■■■■");
    drawAt(10, bytes);
    EXPECT_GT(port.inkCount(), 0);
    EXPECT_LT(port.rightmostInk(), 40);
    EXPECT_EQ(penH(), 10 + TextWidth(bytes.data(), 0, static_cast<short>(bytes.size())))
        << "the pen moves by the whole advance even where the text is clipped";
}

TEST(Text, UserDefinedCharactersTakeAFullWidthAndDrawNothing) {
    TextTestPort port;
    std::string pictograms = "\xF0\x40\xF9\xFC";
    std::string wide = sjis("漢");
    EXPECT_EQ(TextWidth(pictograms.data(), 0, 4), 2 * TextWidth(wide.data(), 0, 2));
    drawAt(10, pictograms);
    EXPECT_EQ(port.inkCount(), 0);
}

TEST(Text, TextModesPaintTheirColours) {
    TextTestPort port;
    RGBColor blue{0, 0, 0xFFFF};
    RGBBackColor(&blue);
    TextMode(srcCopy);
    drawAt(10, "  ");
    EXPECT_EQ(port.pixel(12, kBaseline - 2), 0x0000FFu) << "srcCopy fills behind the text";

    TextMode(srcXor);
    std::string square = sjis("■");
    drawAt(100, square);
    EXPECT_EQ(port.pixel(105, kBaseline - 4), 0x000000u) << "srcXor inverts white";
    drawAt(100, square);
    EXPECT_EQ(port.pixel(105, kBaseline - 4), 0xFFFFFFu) << "and inverts it back";
}

TEST(Text, ScaledDrawingMovesThePenByTheScaledWidth) {
    TextTestPort port;
    std::string bytes = sjis("漢字");
    short width = TextWidth(bytes.data(), 0, 4);
    MoveTo(10, kBaseline);
    StdText(4, bytes.data(), Point{.v = 2, .h = 2}, Point{.v = 1, .h = 1});
    EXPECT_EQ(penH(), 10 + 2 * width);
    EXPECT_GT(port.rightmostInk(), 10 + width + width / 2) << "the ink is twice as wide";
}

TEST(Text, StringAndCharCallsDrawAndMeasureTheirBytes) {
    TextTestPort port;
    std::string text = pascal("Memo");
    EXPECT_EQ(StringWidth(asPascal(text)), TextWidth("Memo", 0, 4));
    MoveTo(10, kBaseline);
    DrawString(asPascal(text));
    EXPECT_EQ(penH(), 10 + TextWidth("Memo", 0, 4));
    EXPECT_EQ(CharWidth('W'), TextWidth("W", 0, 1));
    short before = penH();
    DrawChar('W');
    EXPECT_EQ(penH(), before + CharWidth('W'));
}

TEST(Text, DrawTextDrawsFromFirstByte) {
    TextTestPort port;
    std::string bytes = sjis("ABあい");
    MoveTo(10, kBaseline);
    DrawText(bytes.data(), 2, 4);
    EXPECT_EQ(penH(), 10 + TextWidth(bytes.data(), 2, 4));
    EXPECT_EQ(TextWidth(bytes.data(), 2, 4), TextWidth(sjis("あい").data(), 0, 4));
}

TEST(Text, JustifiedTextSpreadsTheSlopOverItsSpaces) {
    TextTestPort port;
    std::string bytes = "a b c";
    short natural = TextWidth(bytes.data(), 0, 5);
    MoveTo(10, kBaseline);
    DrawJustified(bytes.data(), 5, 11 << 16, onlyStyleRun, Point{1, 1}, Point{1, 1});
    EXPECT_EQ(penH(), 10 + natural + 11);
    short c = CharToPixel(bytes.data(), 5, 11 << 16, 4, leftCaret, onlyStyleRun, Point{1, 1},
                          Point{1, 1});
    EXPECT_EQ(c, TextWidth(bytes.data(), 0, 4) + 11) << "both spaces are before the c";
}

// A replaced bottleneck records what passes through it and draws with the standard one.
struct Recorder {
    static inline std::vector<std::string> drawn;
    static inline std::vector<std::string> measured;

    static void text(short byteCount, const void* textBuf, Point numer, Point denom) {
        drawn.emplace_back(static_cast<const char*>(textBuf), byteCount);
        StdText(byteCount, textBuf, numer, denom);
    }
    static short measure(short byteCount, const void* textAddr, Point* numer, Point* denom,
                         FontInfo* info) {
        measured.emplace_back(static_cast<const char*>(textAddr), byteCount);
        return StdTxMeas(byteCount, textAddr, numer, denom, info);
    }
};

TEST(Text, ReplacedBottleneckSeesExactlyTheBytesAndItsDrawingShows) {
    TextTestPort port;
    Recorder::drawn.clear();
    Recorder::measured.clear();
    CQDProcs procs{};
    SetStdCProcs(&procs);
    procs.textProc = NewQDTextUPP(Recorder::text);
    procs.txMeasProc = NewQDTxMeasUPP(Recorder::measure);
    SetPortGrafProcs(port.world(), &procs);

    std::string bytes = sjis("前メモ後");
    MoveTo(10, kBaseline);
    DrawText(bytes.data(), 2, 4);
    short width = TextWidth(bytes.data(), 2, 4);
    SetPortGrafProcs(port.world(), nullptr);

    EXPECT_EQ(Recorder::drawn, std::vector<std::string>{sjis("メモ")});
    EXPECT_EQ(Recorder::measured, std::vector<std::string>{sjis("メモ")});
    EXPECT_EQ(width, TextWidth(bytes.data(), 2, 4)) << "the same width as the standard one";
    EXPECT_GT(port.inkCount(), 0) << "the bottleneck's StdText drew";
    EXPECT_EQ(penH(), 10 + width);
}

TEST(Text, NothingIsDrawnWithoutBytes) {
    TextTestPort port;
    MoveTo(10, kBaseline);
    DrawText("abc", 0, 0);
    DrawText(nullptr, 0, 3);
    EXPECT_EQ(penH(), 10);
    EXPECT_EQ(port.inkCount(), 0);
}

}  // namespace
