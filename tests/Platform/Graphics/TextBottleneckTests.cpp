// The contract the framework's pictogram bottlenecks rely on: plain runs drawn and measured
// with StdText and StdTxMeas, each pictogram a square of the line's height at the pen.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

bool isPictogram(const UInt8* bytes, int i, int count) {
    return i + 1 < count && bytes[i] >= 0xF0 && bytes[i] <= 0xF9;
}

short lineHeight() {
    FontInfo info{};
    GetFontInfo(&info);
    return static_cast<short>(info.ascent + info.descent);
}

void drawPictograms(short byteCount, const void* textBuf, Point numer, Point denom) {
    const auto* bytes = static_cast<const UInt8*>(textBuf);
    int runStart = 0;
    for (int i = 0; i < byteCount;) {
        if (!isPictogram(bytes, i, byteCount)) {
            ++i;
            continue;
        }
        StdText(static_cast<short>(i - runStart), bytes + runStart, numer, denom);
        Point pen{};
        GetPen(&pen);
        FontInfo info{};
        GetFontInfo(&info);
        Rect square{.top = short(pen.v - info.ascent),
                    .left = pen.h,
                    .bottom = short(pen.v + info.descent),
                    .right = short(pen.h + lineHeight())};
        PaintRect(&square);
        MoveTo(square.right, pen.v);
        i += 2;
        runStart = i;
    }
    StdText(static_cast<short>(byteCount - runStart), bytes + runStart, numer, denom);
}

short measurePictograms(short byteCount, const void* textAddr, Point* numer, Point* denom,
                        FontInfo* info) {
    const auto* bytes = static_cast<const UInt8*>(textAddr);
    short width = StdTxMeas(byteCount, textAddr, numer, denom, info);
    for (int i = 0; i < byteCount;) {
        if (isPictogram(bytes, i, byteCount)) {
            width = static_cast<short>(width - StdTxMeas(2, bytes + i, numer, denom, info) +
                                       lineHeight());
            i += 2;
        } else {
            ++i;
        }
    }
    return width;
}

TEST(TextBottleneck, PictogramsDrawnBetweenStandardRunsLandWhereTheyAreMeasured) {
    TextTestPort port;
    CQDProcs procs{.textProc = drawPictograms, .txMeasProc = measurePictograms};
    SetPortGrafProcs(port.world(), &procs);
    FontInfo info{};
    GetFontInfo(&info);
    std::string text = sjis("メ") + "\xF0\x40" + sjis("モ");
    short memo = TextWidth(sjis("メ").data(), 0, 2);

    EXPECT_EQ(TextWidth(text.data(), 0, 6), 2 * memo + lineHeight())
        << "a pictogram is as wide as the line is high, whatever the font's width for it";
    MoveTo(10, 30);
    DrawText(text.data(), 0, 6);
    SetPortGrafProcs(port.world(), nullptr);

    short left = short(10 + memo);
    EXPECT_EQ(port.pixel(left, 30 - info.ascent), 0x000000u) << "the square's top left";
    EXPECT_EQ(port.pixel(left + lineHeight() - 1, 30 + info.descent - 1), 0x000000u)
        << "its bottom right";
    EXPECT_FALSE(port.inked(left + lineHeight(), 30 - info.ascent)) << "and no further";
    EXPECT_FALSE(port.inked(left - 1, 30 - info.ascent)) << "nor before";
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 10 + 2 * memo + lineHeight()) << "the pen ends where the width says";
    EXPECT_GT(port.rightmostInk(), left + lineHeight()) << "the run after it is drawn";
}

}  // namespace
