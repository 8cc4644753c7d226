#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/ThemeText.h"
#include "Support/Platform/Graphics/TextTestPort.h"

namespace {

struct OwnedString {
    explicit OwnedString(const char* utf8)
        : ref(CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8)) {}
    ~OwnedString() { CFRelease(ref); }
    CFStringRef ref;
};

Point dimensions(const char* text, ThemeFontID font, short wrapWidth = 0,
                 SInt16* baseline = nullptr) {
    OwnedString string(text);
    Point bounds{.v = -1, .h = wrapWidth};
    EXPECT_EQ(GetThemeTextDimensions(string.ref, font, kThemeStateActive, wrapWidth > 0, &bounds,
                                     baseline),
              noErr);
    return bounds;
}

TEST(ThemeText, DimensionsOfOneLineAreItsWidthAndLineHeight) {
    TextTestPort port;
    SInt16 baseline = 99;
    Point one = dimensions("12", kThemeSystemFont, 0, &baseline);
    Point two = dimensions("1212", kThemeSystemFont);
    EXPECT_GT(one.h, 0);
    EXPECT_NEAR(two.h, 2 * one.h, 1) << "twice the text, twice the width";
    EXPECT_GE(one.v, 13) << "a line of the 13-point system font";
    EXPECT_LE(one.v, 20);
    EXPECT_LT(baseline, 0) << "the baseline lies above the bottom";
    EXPECT_GT(baseline, -one.v / 2);
}

TEST(ThemeText, SmallerThemeFontsMeasureSmaller) {
    TextTestPort port;
    Point system = dimensions("Memo メモ", kThemeSystemFont);
    Point small = dimensions("Memo メモ", kThemeSmallSystemFont);
    Point label = dimensions("Memo メモ", kThemeLabelFont);
    EXPECT_LT(small.h, system.h);
    EXPECT_LT(label.h, small.h);
    TextSize(24);
    EXPECT_GT(dimensions("Memo メモ", kThemeCurrentPortFont).h, system.h)
        << "the current port's font follows its size";
}

TEST(ThemeText, WrappingKeepsToTheWidthAndLineEndsBreak) {
    TextTestPort port;
    Point line = dimensions("メモ", kThemeSystemFont);
    Point wrapped = dimensions("吾輩は猫である。名前はまだ無い。", kThemeSystemFont, 60);
    EXPECT_LE(wrapped.h, 60);
    EXPECT_GE(wrapped.v, 3 * line.v) << "sixteen characters of 13 pixels in 60 take four lines";
    Point broken = dimensions("メモ\rメモ", kThemeSystemFont);
    EXPECT_EQ(broken.h, line.h);
    EXPECT_GE(broken.v, 2 * line.v - 1);
}

TEST(ThemeText, RefusesWhatItCannotMeasure) {
    Point bounds{0, 0};
    OwnedString text("x");
    EXPECT_EQ(GetThemeTextDimensions(nullptr, kThemeSystemFont, 1, false, &bounds, nullptr),
              paramErr);
    EXPECT_EQ(GetThemeTextDimensions(text.ref, 77, 1, false, &bounds, nullptr), paramErr);
    EXPECT_EQ(GetThemeTextDimensions(text.ref, kThemeSystemFont, 1, true, &bounds, nullptr),
              paramErr)
        << "wrapping to no width";
    Rect box{0, 0, 20, 20};
    EXPECT_EQ(DrawThemeTextBox(text.ref, kThemeSystemFont, 1, false, nullptr, 0, nullptr),
              paramErr);
    EXPECT_EQ(DrawThemeTextBox(text.ref, 77, 1, false, &box, 0, nullptr), paramErr);
}

struct Justified {
    SInt16 just;
    int inkCentre;
};

TEST(ThemeText, BoxInThePortIsJustifiedAndClipped) {
    OwnedString text("88");
    Point size = dimensions("88", kThemeSystemFont);
    Rect box{.top = 10, .left = 100, .bottom = short(10 + size.v), .right = 300};
    for (Justified c : {Justified{teFlushLeft, 100 + size.h / 2}, Justified{teCenter, 200},
                        Justified{teFlushRight, 300 - size.h / 2}}) {
        TextTestPort port;
        EXPECT_EQ(DrawThemeTextBox(text.ref, kThemeSystemFont, kThemeStateActive, false, &box,
                                   c.just, nullptr),
                  noErr);
        int centre = (port.leftmostInk() + port.rightmostInk()) / 2;
        EXPECT_NEAR(centre, c.inkCentre, 2) << "justification " << c.just;
    }
    TextTestPort port;
    Rect narrow{.top = 10, .left = 100, .bottom = short(10 + size.v), .right = 104};
    DrawThemeTextBox(text.ref, kThemeSystemFont, kThemeStateActive, false, &narrow, teFlushLeft,
                     nullptr);
    EXPECT_LT(port.rightmostInk(), 104) << "clipped to the box";
}

TEST(ThemeText, InactiveTextIsLighter) {
    OwnedString text("■");
    Rect box{.top = 0, .left = 0, .bottom = 30, .right = 30};
    TextTestPort active;
    DrawThemeTextBox(text.ref, kThemeSystemFont, kThemeStateActive, false, &box, 0, nullptr);
    std::uint32_t dark = active.pixel(6, 9);
    TextTestPort inactive;
    DrawThemeTextBox(text.ref, kThemeSystemFont, kThemeStateInactive, false, &box, 0, nullptr);
    EXPECT_EQ(dark, 0x000000u);
    EXPECT_NEAR(int(inactive.pixel(6, 9) & 0xFF), 0x80, 2) << "half way to white";
}

TEST(ThemeText, BoxInAViewContextTakesTheFillColourUpright) {
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 30);
    cairo_t* cr = cairo_create(window);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    CGContextRef context = qvplat::createViewContext(cr, 30);
    CGContextSetRGBFillColor(context, 0, 0, 1, 1);
    OwnedString text("■");
    Rect box{.top = 0, .left = 0, .bottom = 30, .right = 60};
    EXPECT_EQ(
        DrawThemeTextBox(text.ref, kThemeSystemFont, kThemeStateActive, false, &box, 0, context),
        noErr);
    CGContextRelease(context);
    cairo_destroy(cr);
    cairo_surface_flush(window);
    auto* pixels = reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(window));
    int stride = cairo_image_surface_get_stride(window) / 4;
    int topInk = -1;
    for (int y = 0; y < 30 && topInk < 0; ++y) {
        for (int x = 0; x < 60; ++x) {
            if ((pixels[y * stride + x] & 0xFFFFFF) == 0x0000FF) {
                topInk = y;
                break;
            }
        }
    }
    EXPECT_GE(topInk, 0) << "the square is drawn in the fill colour";
    EXPECT_LT(topInk, 8) << "from the top of the box, so the view's y runs down";
    cairo_surface_destroy(window);
}

}  // namespace
