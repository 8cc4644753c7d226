// Pictograms drawn from the generated glyph sheets, and text drawn and measured through the
// pictogram bottlenecks of a QV_SCPort.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/TextDrawing.h"
#include "QV_Lib/SpecialChars/QV_SCPort.h"
#include "Support/Platform/Graphics/TextExpectedImage.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/PortImage.h"
#include "Support/QV_Lib/SpecialChars/SpecialCharsResources.h"

namespace {

using sctest::SpecialCharsTest;

constexpr std::uint32_t kWhite = 0xFFFFFF;

bool isGrey(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) == (pixel & 0xFF) && (pixel >> 8 & 0xFF) == (pixel & 0xFF);
}

struct Ink {
    int inside = 0;
    int coloured = 0;
    int outside = 0;
};

Ink inkIn(const TextTestPort& port, const Rect& r, int width, int height) {
    Ink ink;
    for (int v = 0; v < height; ++v) {
        for (int h = 0; h < width; ++h) {
            const std::uint32_t pixel = port.pixel(h, v);
            if (pixel == kWhite) continue;
            const bool inside = h >= r.left && h < r.right && v >= r.top && v < r.bottom;
            (inside ? ink.inside : ink.outside) += 1;
            ink.coloured += inside && !isGrey(pixel);
        }
    }
    return ink;
}

short lineHeight() {
    FontInfo info{};
    GetFontInfo(&info);
    return static_cast<short>(info.ascent + info.descent);
}

const std::string kSun = "\xF8\x9F";  // i-mode cell 0: an emoji of the sheet

TEST_F(SpecialCharsTest, SheetCellHoldsTheEmojiInkAndCopiesIntoItsSquare) {
    TextTestPort port(40, 40);
    QV_SpecialChars::CreateSpecialChars(0);
    const Rect dest{.top = 5, .left = 5, .bottom = 20, .right = 20};
    gSpecialChars->DrawSpecChar(0xF89F, dest);
    const Ink ink = inkIn(port, dest, 40, 40);
    EXPECT_GT(ink.inside, 15 * 15 / 3) << "the emoji fills much of its cell";
    EXPECT_GT(ink.coloured, 15 * 15 / 4) << "a colour emoji";
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(SpecialCharsTest, CodeMarkCellIsCopiedFromItsPlaceInTheSheet) {
    TextTestPort port(40, 40);
    QV_SpecialChars::CreateSpecialChars(3);
    // WILLCOM's own codes have no emoji: their cells hold a black and grey mark.
    const Rect dest{.top = 0, .left = 0, .bottom = 30, .right = 30};
    gSpecialChars->DrawSpecChar(0xF040, dest);
    const Ink ink = inkIn(port, dest, 40, 40);
    EXPECT_GT(ink.inside, 30) << "scaled to twice the cell";
    EXPECT_EQ(ink.coloured, 0);
    EXPECT_TRUE(port.pixel(1, 15) != kWhite) << "the frame's left edge";
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(SpecialCharsTest, CodeOutsideTheSetDrawsTheFallbackBox) {
    TextTestPort port(40, 40);
    QV_SpecialChars::CreateSpecialChars(0);
    const Rect dest{.top = 0, .left = 0, .bottom = 15, .right = 15};
    gSpecialChars->DrawSpecChar(0xF040, dest);
    EXPECT_EQ(port.pixel(1, 7), 0x000000u) << "the box's frame";
    EXPECT_EQ(port.pixel(7, 7), kWhite) << "the box's inside";
    EXPECT_EQ(inkIn(port, dest, 40, 40).outside, 0);
}

TEST_F(SpecialCharsTest, PictogramAtPenFillsTheLineSquareAndLeavesThePen) {
    TextTestPort port(60, 48);
    QV_SpecialChars::CreateSpecialChars(0);
    FontInfo info{};
    GetFontInfo(&info);
    MoveTo(3, 4);
    const int advance = gSpecialChars->DrawSpecCharAtPt(0xF89F, Point{.v = 30, .h = 10});
    EXPECT_EQ(advance, info.ascent + info.descent);
    EXPECT_EQ(QV_SpecialChars::GetSpecCharWidth(), advance);
    const Rect square{.top = static_cast<short>(30 - info.ascent),
                      .left = 10,
                      .bottom = static_cast<short>(30 + info.descent),
                      .right = static_cast<short>(10 + advance)};
    const Ink ink = inkIn(port, square, 60, 48);
    EXPECT_GT(ink.inside, advance * advance / 3);
    EXPECT_EQ(ink.outside, 0);
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 3);
    EXPECT_EQ(pen.v, 4);
}

TEST_F(SpecialCharsTest, ScopeMeasuresPictogramsAsTheLineHeightAndLineFeedsAsNothing) {
    TextTestPort port;
    QV_SpecialChars::CreateSpecialChars(0);
    const std::string letters = "AB";
    const short lettersWidth = TextWidth(letters.data(), 0, 2);
    const std::string withLineFeed = "AB\n";
    const std::string withPictogram = "A" + kSun + "B";
    QV_SCPort scope(nullptr);
    EXPECT_EQ(TextWidth(withLineFeed.data(), 0, 3), lettersWidth);
    EXPECT_EQ(TextWidth(kSun.data(), 0, 2), lineHeight());
    EXPECT_EQ(TextWidth(withPictogram.data(), 0, 4), lettersWidth + lineHeight());
}

TEST_F(SpecialCharsTest, ScopeDrawsPictogramsBetweenRunsAndMovesThePenPastThem) {
    TextTestPort port;
    QV_SpecialChars::CreateSpecialChars(0);
    const std::string text = "A" + kSun + "B";
    const short aWidth = TextWidth("A", 0, 1);
    QV_SCPort scope(port.world());
    MoveTo(10, 30);
    DrawText(text.data(), 0, 4);
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 10 + TextWidth(text.data(), 0, 4));
    FontInfo info{};
    GetFontInfo(&info);
    const Rect square{.top = static_cast<short>(30 - info.ascent),
                      .left = static_cast<short>(10 + aWidth),
                      .bottom = static_cast<short>(30 + info.descent),
                      .right = static_cast<short>(10 + aWidth + lineHeight())};
    EXPECT_GT(inkIn(port, square, 400, 48).coloured, 10) << "the emoji between the letters";
}

TEST_F(SpecialCharsTest, ScopePutsThePortsBottlenecksBack) {
    TextTestPort port;
    CQDProcs own{};
    SetStdCProcs(&own);
    SetPortGrafProcs(port.world(), &own);
    {
        QV_SCPort outer(port.world());
        CQDProcsPtr installed = GetPortGrafProcs(port.world());
        EXPECT_NE(installed, &own);
        {
            QV_SCPort inner(port.world());
            EXPECT_EQ(GetPortGrafProcs(port.world()), installed);
        }
        EXPECT_EQ(GetPortGrafProcs(port.world()), installed);
    }
    EXPECT_EQ(GetPortGrafProcs(port.world()), &own);
    SetPortGrafProcs(port.world(), nullptr);
}

TEST_F(SpecialCharsTest, ScopeWithoutAnObjectMakesOneWithoutASetThatBoxesTheWholeArea) {
    TextTestPort port;
    ASSERT_EQ(gSpecialChars, nullptr);
    QV_SCPort scope(nullptr);
    ASSERT_NE(gSpecialChars, nullptr);
    EXPECT_EQ(gSpecialChars->GetCharSet(), -1);
    const std::string text = "\xF0\x40";
    MoveTo(0, 30);
    DrawText(text.data(), 0, 2);
    FontInfo info{};
    GetFontInfo(&info);
    const Rect square{.top = static_cast<short>(30 - info.ascent),
                      .left = 0,
                      .bottom = static_cast<short>(30 + info.descent),
                      .right = lineHeight()};
    const Ink ink = inkIn(port, square, 400, 48);
    EXPECT_GT(ink.inside, 0) << "the fallback box";
    EXPECT_EQ(ink.coloured, 0);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(SpecialCharsTest, SCDrawTextDrawsTheStretchWithPictograms) {
    TextTestPort port;
    QV_SpecialChars::CreateSpecialChars(0);
    const std::string text = "xxA" + kSun + "Bxx";
    MoveTo(10, 30);
    QV_SpecialChars::SCDrawText(text.data(), 2, 4);
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 10 + TextWidth("AB", 0, 2) + lineHeight());
}

// Stretches that end in a lead byte whose second byte lies outside them. Each is drawn from a
// block of exactly its own size, so that a read past the stretch is a heap overflow under
// AddressSanitizer.
struct StretchEndingInALead {
    const char* label;
    std::string bytes;
    // What reaches the port's text bottleneck from SCDrawText.
    std::vector<std::string> plainRuns;
};

const StretchEndingInALead kStretchesEndingInALead[] = {
    {"a kanji's lead byte", "A\x82", {"A\x82"}},
    {"a pictogram's lead byte", "A\xF8", {"A\xF8"}},
    {"a pictogram's lead byte after a pictogram", kSun + "\xF8", {"\xF8"}},
    {"a pictogram's lead byte alone", "\xF8", {"\xF8"}},
};

std::unique_ptr<char[]> exactCopy(const std::string& bytes) {
    auto copy = std::make_unique<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

struct RunRecorder {
    static inline std::vector<std::string> drawn;

    static void text(short byteCount, const void* textBuf, Point numer, Point denom) {
        drawn.emplace_back(static_cast<const char*>(textBuf), byteCount);
        StdText(byteCount, textBuf, numer, denom);
    }
};

TEST_F(SpecialCharsTest, SCDrawTextTakesALeadByteEndingTheStretchAsAnOrdinaryByte) {
    TextTestPort port;
    QV_SpecialChars::CreateSpecialChars(0);
    CQDProcs procs{};
    SetStdCProcs(&procs);
    procs.textProc = NewQDTextUPP(RunRecorder::text);
    SetPortGrafProcs(port.world(), &procs);
    for (const auto& c : kStretchesEndingInALead) {
        RunRecorder::drawn.clear();
        const auto bytes = exactCopy(c.bytes);
        QV_SpecialChars::SCDrawText(bytes.get(), 0, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(RunRecorder::drawn, c.plainRuns) << c.label;
    }
    SetPortGrafProcs(port.world(), nullptr);
}

TEST_F(SpecialCharsTest, ScopeTakesALeadByteEndingTheStretchAsAnOrdinaryByte) {
    TextTestPort port;
    QV_SpecialChars::CreateSpecialChars(0);
    QV_SCPort scope(port.world());
    for (const auto& c : kStretchesEndingInALead) {
        const auto bytes = exactCopy(c.bytes);
        const auto count = static_cast<short>(c.bytes.size());
        MoveTo(10, 30);
        DrawText(bytes.get(), 0, count);
        Point pen{};
        GetPen(&pen);
        EXPECT_EQ(pen.h, 10 + TextWidth(bytes.get(), 0, count)) << c.label;
    }
}

}  // namespace

namespace {

// Resource handles are shared by every reader and go with their file: each object keeps a
// fallback picture of its own.
TEST_F(SpecialCharsTest, FallbackOutlivesAnotherObjectAndTheResourceFile) {
    TextTestPort port(40, 40);
    auto first = std::make_unique<QV_SpecialChars>();
    QV_SpecialChars second;
    first.reset();
    sheets_.close();
    const Rect dest{.top = 0, .left = 0, .bottom = 15, .right = 15};
    second.DrawSpecChar(0xF040, dest);
    EXPECT_EQ(port.pixel(1, 7), 0x000000u) << "the box's frame";
}

}  // namespace

namespace {

// A line as the editor draws it: Japanese text in Shift-JIS with i-mode pictograms between
// its runs, each a square as high as the font.
TEST_F(SpecialCharsTest, ALineWithPictogramsMatchesItsReferenceImage) {
    TextTestPort port(320, 24);
    QV_SpecialChars::CreateSpecialChars(0);
    // 今日は [sun] 晴れ [cloud][umbrella] のち雨 OK
    const std::string line =
        "\x8D\xA1\x93\xFA\x82\xCD" + kSun + "\x90\xB0\x82\xEA\xF8\xA0\xF8\xA1"
        "\x82\xCC\x82\xBF\x89\x4A OK";
    QV_SCPort scope(port.world());
    MoveTo(4, 17);
    DrawText(line.data(), 0, static_cast<short>(line.size()));
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 4 + TextWidth(line.data(), 0, static_cast<short>(line.size())));
    EXPECT_TRUE(qvtest::portMatchesExpectedImage(
        port.world(), qvtest::expectedImagePath("QV_Lib/SpecialChars", "scport-line"),
        kTextTolerance));
}

}  // namespace
