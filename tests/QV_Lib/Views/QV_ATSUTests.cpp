#include "QV_Lib/Views/QV_ATSU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Graphics/CoreGraphics.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;

// The pixels with any ink, top-down; right and bottom are past the last ones.
Rect inkOf(const Bitmap& bitmap) {
    Rect ink{.top = SHRT_MAX, .left = SHRT_MAX, .bottom = -1, .right = -1};
    for (size_t row = 0; row < bitmap.height(); ++row) {
        for (size_t x = 0; x < bitmap.width(); ++x) {
            if ((bitmap.row(x, row).argb >> 24) == 0) continue;
            ink.left = std::min<short>(ink.left, short(x));
            ink.right = std::max<short>(ink.right, short(x + 1));
            ink.top = std::min<short>(ink.top, short(row));
            ink.bottom = std::max<short>(ink.bottom, short(row + 1));
        }
    }
    return ink;
}

bool noInk(const Rect& ink) { return ink.right < 0; }

// A string of UTF-8 text, for the source's Japanese.
struct UTF8 : QV_String {
    explicit UTF8(const char* text) { SetUTF8(text); }
};

constexpr ATSURGBAlphaColor kRed{.red = 1, .green = 0, .blue = 0, .alpha = 1};

// DejaVu Sans's own line metrics (its horizontal header): 1901 and 483 of 2048 units to
// the em.
constexpr double kDejaVuAscent = 1901.0 / 2048;
constexpr double kDejaVuDescent = 483.0 / 2048;

short textWidth(QV_ATSU& atsu, const char* text) {
    Rect bounds{-1, -1, -1, -1};
    EXPECT_TRUE(atsu.GetTypographicBounds(nullptr, UTF8(text), 0, 0, &bounds));
    return static_cast<short>(bounds.right - bounds.left);
}

TEST(QV_ATSU, DrawsInTheSelectedFontSizeAndColourOnTheBaseline) {
    Bitmap bitmap(200, 60);
    QV_ATSU atsu;
    ASSERT_TRUE(atsu.SelectFont("DejaVuSans"));
    ASSERT_TRUE(atsu.SetTextSize(24));
    ASSERT_TRUE(atsu.SetTextColor(kRed));
    ASSERT_TRUE(atsu.DrawText(bitmap.context(), UTF8("HIE"), 10, 20));
    Rect ink = inkOf(bitmap);
    EXPECT_EQ(ink.bottom, 60 - 20) << "capitals stand on the baseline, y 20 from the bottom";
    EXPECT_NEAR(ink.top, 60 - 20 - 17, 2) << "DejaVu Sans capitals are 0.73 em high";
    EXPECT_GE(ink.left, 10);
    EXPECT_GT(bitmap.count(cgtest::kRed), 30u);
}

TEST(QV_ATSU, MeasuredTextHoldsTheInk) {
    struct Case {
        const char* label;
        const char* font;
        const char* text;
    } cases[] = {
        {"Latin", "DejaVuSerif", "Quenvar jig"},
        {"the clock's sample", "IPAGothic", "ABC あいうえお XYZ 漢字 123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bitmap bitmap(300, 50);
        QV_ATSU atsu;
        ASSERT_TRUE(atsu.SelectFont(c.font));
        ASSERT_TRUE(atsu.SetTextSize(16));
        ASSERT_TRUE(atsu.DrawText(bitmap.context(), UTF8(c.text), 4, 20));
        Rect measured{-1, -1, -1, -1};
        // Bottom-up y 20 is 30 from the top, and measures are top-down.
        ASSERT_TRUE(atsu.MeasureText(nullptr, UTF8(c.text), 4, 30, &measured));
        Rect ink = inkOf(bitmap);
        ASSERT_FALSE(noInk(ink));
        EXPECT_LE(measured.left, ink.left);
        EXPECT_LE(measured.top, ink.top);
        EXPECT_GE(measured.right, ink.right);
        EXPECT_GE(measured.bottom, ink.bottom);
    }
}

TEST(QV_ATSU, AnUnknownFontNameAnswersFalseAndKeepsTheFont) {
    QV_ATSU atsu;
    EXPECT_EQ(atsu.FindFontFromName("Chicago"), 0u);
    EXPECT_NE(atsu.FindFontFromName("DejaVuSansMono"), 0u);
    ASSERT_TRUE(atsu.SetTextSize(20));
    short osaka = textWidth(atsu, "iiii");
    ASSERT_TRUE(atsu.SelectFont("DejaVuSansMono"));
    short mono = textWidth(atsu, "iiii");
    ASSERT_NE(mono, osaka) << "the fonts tell apart";
    EXPECT_FALSE(atsu.SelectFont("HiraKakuPro-W6"));
    EXPECT_EQ(textWidth(atsu, "iiii"), mono) << "still the monospaced font";
}

TEST(QV_ATSU, ANullContextDrawsIntoTheOneGivenLast) {
    Bitmap first(60, 40), second(60, 40);
    QV_ATSU atsu;
    ASSERT_TRUE(atsu.SetTextSize(20));
    EXPECT_FALSE(atsu.DrawText(nullptr, UTF8("A"), 5, 10)) << "no context given yet";
    ASSERT_TRUE(atsu.SetCGContext(first.context()));
    ASSERT_TRUE(atsu.DrawText(nullptr, UTF8("A"), 5, 10));
    EXPECT_FALSE(noInk(inkOf(first)));
    ASSERT_TRUE(atsu.DrawText(second.context(), UTF8("B"), 5, 10));
    Rect before = inkOf(first);
    ASSERT_TRUE(atsu.DrawText(nullptr, UTF8("W"), 30, 10));
    EXPECT_EQ(inkOf(first).right, before.right) << "the first context got nothing more";
    EXPECT_GT(inkOf(second).right, 30) << "the W went into the context given last";
}

TEST(QV_ATSU, TypographicBoundsAreTheFontsAscentAndDescentAboutTheBaseline) {
    QV_ATSU atsu;
    ASSERT_TRUE(atsu.SelectFont("DejaVuSans"));
    ASSERT_TRUE(atsu.SetTextSize(20));
    Rect bounds{-1, -1, -1, -1};
    ASSERT_TRUE(atsu.GetTypographicBounds(nullptr, UTF8("ABC"), 10, 20, &bounds));
    EXPECT_EQ(bounds.top, 20 - std::lround(20 * kDejaVuAscent)) << "ascent 18.56";
    EXPECT_EQ(bounds.bottom, 20 + std::lround(20 * kDejaVuDescent)) << "descent 4.72";
    EXPECT_EQ(bounds.left, 10);
    Rect image;
    ASSERT_TRUE(atsu.MeasureText(nullptr, UTF8("ABC"), 10, 20, &image));
    EXPECT_NEAR(bounds.right, image.right, 2) << "the advance ends about where the ink does";
}

TEST(QV_ATSU, AnEmptyStringHasNoLengthAndNoInk) {
    Bitmap bitmap(40, 40);
    QV_ATSU atsu;
    QV_String empty;
    EXPECT_TRUE(atsu.DrawText(bitmap.context(), empty, 5, 20));
    EXPECT_TRUE(noInk(inkOf(bitmap)));
    Rect bounds{-1, -1, -1, -1};
    ASSERT_TRUE(atsu.GetTypographicBounds(nullptr, empty, 5, 20, &bounds));
    EXPECT_EQ(bounds.left, 5);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_LT(bounds.top, 20) << "the line keeps the font's height";
    EXPECT_GT(bounds.bottom, 20);
}

TEST(QV_ATSU, RefusedAttributesAndControlsAnswerFalse) {
    QV_ATSU atsu;
    EXPECT_FALSE(atsu.SetTextSize(0)) << "a size must be more than 0";
    Fixed size = Long2Fix(10);
    ATSUAttributeTag tag = kATSUSizeTag;
    ByteCount wrongSize = 2;
    ATSUAttributeValuePtr value = &size;
    EXPECT_FALSE(atsu.SetAttributes(1, &tag, &wrongSize, &value));
    Bitmap bitmap(4, 4);
    CGContextRef context = bitmap.context();
    ATSUAttributeTag control = kATSUCGContextTag;
    ByteCount fourBytes = 4;
    ATSUAttributeValuePtr contextValue = &context;
    EXPECT_FALSE(atsu.SetLayoutControls(1, &control, &fourBytes, &contextValue));
    ByteCount pointerSize = sizeof context;
    EXPECT_TRUE(atsu.SetLayoutControls(1, &control, &pointerSize, &contextValue));
}

}  // namespace
