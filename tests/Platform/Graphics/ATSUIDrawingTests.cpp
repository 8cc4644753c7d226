// Text layouts drawn into Core Graphics contexts, and measured.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <string>

#include "Platform/Graphics/ATSUnicode.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::Bitmap;
using cgtest::Pixel;

ATSUFontID fontNamed(const std::string& name) {
    ATSUFontID font = 0;
    EXPECT_EQ(
        ATSUFindFontFromName(name.data(), name.size(), kFontPostscriptName, kFontNoPlatformCode,
                             kFontNoScriptCode, kFontNoLanguageCode, &font),
        noErr)
        << name;
    return font;
}

ATSUStyle makeStyle(const std::string& font, SInt32 points,
                    std::optional<ATSURGBAlphaColor> colour = std::nullopt) {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    ATSUFontID id = fontNamed(font);
    Fixed size = Long2Fix(points);
    ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSURGBAlphaColorTag};
    ByteCount sizes[] = {sizeof id, sizeof size, sizeof(ATSURGBAlphaColor)};
    ATSUAttributeValuePtr values[] = {&id, &size, colour ? &*colour : nullptr};
    EXPECT_EQ(ATSUSetAttributes(style, colour ? 3 : 2, tags, sizes, values), noErr);
    return style;
}

// A layout over its own copy of the text, in one style, drawing into a context.
class Line {
public:
    Line(std::u16string text, ATSUStyle style, CGContextRef context = nullptr)
        : text_(std::move(text)), style_(style) {
        EXPECT_EQ(ATSUCreateTextLayout(&layout_), noErr);
        EXPECT_EQ(
            ATSUSetTextPointerLocation(layout_, reinterpret_cast<const UniChar*>(text_.data()),
                                       kATSUFromTextBeginning, kATSUToTextEnd, text_.size()),
            noErr);
        EXPECT_EQ(ATSUSetRunStyle(layout_, style_, kATSUFromTextBeginning, kATSUToTextEnd), noErr);
        if (context) setContext(context);
    }
    ~Line() {
        ATSUDisposeTextLayout(layout_);
        ATSUDisposeStyle(style_);
    }

    void setContext(CGContextRef context) {
        ATSUAttributeTag tag = kATSUCGContextTag;
        ByteCount size = sizeof context;
        ATSUAttributeValuePtr value = &context;
        EXPECT_EQ(ATSUSetLayoutControls(layout_, 1, &tag, &size, &value), noErr);
    }
    OSStatus draw(double x, double y) {
        return ATSUDrawText(layout_, kATSUFromTextBeginning, kATSUToTextEnd, fixed(x), fixed(y));
    }
    Rect image(double x, double y) {
        Rect rect{-1, -1, -1, -1};
        EXPECT_EQ(ATSUMeasureTextImage(layout_, kATSUFromTextBeginning, kATSUToTextEnd, fixed(x),
                                       fixed(y), &rect),
                  noErr);
        return rect;
    }
    struct Bounds {
        double before, after, ascent, descent;
    };
    Bounds bounds() {
        ATSUTextMeasurement before = -1, after = -1, ascent = -1, descent = -1;
        EXPECT_EQ(ATSUGetUnjustifiedBounds(layout_, kATSUFromTextBeginning, kATSUToTextEnd, &before,
                                           &after, &ascent, &descent),
                  noErr);
        return {before / 65536.0, after / 65536.0, ascent / 65536.0, descent / 65536.0};
    }
    ATSUTextLayout layout() const { return layout_; }

private:
    static Fixed fixed(double value) { return static_cast<Fixed>(value * 65536); }

    std::u16string text_;
    ATSUStyle style_;
    ATSUTextLayout layout_ = nullptr;
};

// The pixels with any ink, rows counted from the top of the bitmap.
struct Ink {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Ink inkOf(const Bitmap& bitmap) {
    Ink ink;
    for (size_t row = 0; row < bitmap.height(); ++row) {
        for (size_t x = 0; x < bitmap.width(); ++x) {
            if ((bitmap.row(x, row).argb >> 24) == 0) continue;
            ink.left = std::min(ink.left, int(x));
            ink.right = std::max(ink.right, int(x) + 1);
            ink.top = std::min(ink.top, int(row));
            ink.bottom = std::max(ink.bottom, int(row) + 1);
        }
    }
    return ink;
}

bool holds(const Rect& rect, const Ink& ink) {
    return rect.left <= ink.left && rect.top <= ink.top && rect.right >= ink.right &&
           rect.bottom >= ink.bottom;
}

UInt8 channel(Pixel pixel, int shift) { return static_cast<UInt8>(pixel.argb >> shift); }

constexpr ATSURGBAlphaColor kRedText{.red = 1, .green = 0, .blue = 0, .alpha = 1};

TEST(ATSUDrawText, UprightTextStandsOnTheBaselineOfABitmapContext) {
    Bitmap bitmap(160, 60);
    Line line(u"HIE", makeStyle("DejaVuSans", 24, kRedText), bitmap.context());
    ASSERT_EQ(line.draw(10, 20), noErr);
    Ink ink = inkOf(bitmap);
    ASSERT_FALSE(ink.empty());
    // Bottom-up: the baseline y 20 is row 40 from the top, capitals rise above it.
    EXPECT_EQ(ink.bottom, 40) << "capitals end on the baseline";
    EXPECT_NEAR(ink.top, 40 - 17, 2) << "and reach a cap height of about 0.73 em above it";
    EXPECT_GE(ink.left, 10) << "the H's side bearing lies right of x";
    EXPECT_LE(ink.left, 13);
}

TEST(ATSUDrawText, UprightTextStandsOnTheBaselineOfAViewContext) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 60);
    cairo_t* cr = cairo_create(surface);
    CGContextRef context = qvplat::createViewContext(cr, 60);
    Line line(u"HIE", makeStyle("DejaVuSans", 24, kRedText), context);
    ASSERT_EQ(line.draw(10, 30), noErr);
    cairo_surface_flush(surface);
    int top = 60, bottom = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < 60; ++row) {
        for (int x = 0; x < 160; ++x) {
            if (data[row * stride + x * 4 + 3] == 0) continue;
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
        }
    }
    EXPECT_EQ(bottom, 30) << "top-down: the baseline y 30 is row 30, capitals rise above it";
    EXPECT_NEAR(top, 30 - 17, 2);
    CGContextRelease(context);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(ATSUDrawText, FillsInTheStyleColourOrElseTheContextFill) {
    Bitmap bitmap(160, 40);
    CGContextSetRGBFillColor(bitmap.context(), 0, 0, 1, 1);
    Line red(u"III", makeStyle("DejaVuSans", 30, kRedText), bitmap.context());
    Line unset(u"III", makeStyle("DejaVuSans", 30), bitmap.context());
    ASSERT_EQ(red.draw(5, 5), noErr);
    ASSERT_EQ(unset.draw(85, 5), noErr);
    auto count = [&](Pixel colour, size_t from, size_t to) {
        size_t found = 0;
        for (size_t x = from; x < to; ++x)
            for (size_t y = 0; y < 40; ++y) found += bitmap.at(x, y) == colour;
        return found;
    };
    EXPECT_GT(count(cgtest::kRed, 0, 80), 20u) << "the insides of the stems in the style's red";
    EXPECT_GT(count(cgtest::kBlue, 80, 160), 20u) << "without a colour, in the context's blue";
    for (size_t x = 0; x < 80; ++x) {
        for (size_t y = 0; y < 40; ++y) {
            ASSERT_EQ(channel(bitmap.at(x, y), 0), 0) << "no blue in the red text at " << x;
        }
    }
}

TEST(ATSUDrawText, FillAndStrokeModeOutlinesInTheStrokeColour) {
    Bitmap bitmap(120, 80);
    CGContextSetTextDrawingMode(bitmap.context(), kCGTextFillStroke);
    CGContextSetRGBStrokeColor(bitmap.context(), 0, 0, 1, 1);
    CGContextSetLineWidth(bitmap.context(), 2);
    Line line(u"I", makeStyle("DejaVuSans", 60, kRedText), bitmap.context());
    ASSERT_EQ(line.draw(10, 10), noErr);
    Ink ink = inkOf(bitmap);
    size_t blue = 0, red = 0;
    for (size_t row = 0; row < bitmap.height(); ++row) {
        for (size_t x = 0; x < bitmap.width(); ++x) {
            blue += bitmap.row(x, row) == cgtest::kBlue;
            red += bitmap.row(x, row) == cgtest::kRed;
        }
    }
    EXPECT_GT(blue, 0u) << "the outline";
    EXPECT_GT(red, 0u) << "the fill inside it";
    EXPECT_EQ(ink.bottom, 70 + 1) << "the stroke reaches half its width past the baseline";
}

TEST(ATSUDrawText, InvisibleModeDrawsNothing) {
    Bitmap bitmap(80, 40);
    CGContextSetTextDrawingMode(bitmap.context(), kCGTextInvisible);
    Line line(u"ABC", makeStyle("DejaVuSans", 20, kRedText), bitmap.context());
    ASSERT_EQ(line.draw(5, 10), noErr);
    EXPECT_TRUE(inkOf(bitmap).empty());
}

TEST(ATSUDrawText, ClipModeKeepsLaterDrawingInsideTheGlyphs) {
    Bitmap bitmap(80, 50);
    CGContextSetTextDrawingMode(bitmap.context(), kCGTextClip);
    Line line(u"I", makeStyle("DejaVuSans", 40, kRedText), bitmap.context());
    ASSERT_EQ(line.draw(10, 10), noErr);
    EXPECT_TRUE(inkOf(bitmap).empty()) << "clipping alone paints nothing";
    bitmap.paint(0, 1, 0);
    Ink ink = inkOf(bitmap);
    EXPECT_EQ(bitmap.at(15, 20), cgtest::kGreen) << "inside the I";
    EXPECT_EQ(bitmap.at(40, 20), cgtest::kClear) << "outside it";
    EXPECT_EQ(ink.bottom, 40);
}

TEST(ATSUDrawText, RunStylesDrawTheirPartsOfTheText) {
    Bitmap bitmap(160, 40);
    Line line(u"IIII", makeStyle("DejaVuSans", 30, kRedText), bitmap.context());
    ATSUStyle blue = makeStyle("DejaVuSans", 30, ATSURGBAlphaColor{0, 0, 1, 1});
    ASSERT_EQ(ATSUSetRunStyle(line.layout(), blue, 2, 2), noErr);
    ASSERT_EQ(ATSUDisposeStyle(blue), noErr) << "the layout keeps the style it uses";
    ASSERT_EQ(line.draw(5, 5), noErr);
    Ink ink = inkOf(bitmap);
    int firstBlue = INT32_MAX, lastRed = -1;
    for (int x = ink.left; x < ink.right; ++x) {
        if (bitmap.at(x, 15) == cgtest::kRed) lastRed = x;
        if (bitmap.at(x, 15) == cgtest::kBlue) firstBlue = std::min(firstBlue, x);
    }
    EXPECT_GE(lastRed, 0);
    EXPECT_LT(lastRed, firstBlue) << "the first two letters red, the last two blue";
}

TEST(ATSUDrawText, WithoutAContextOrOutsideTheTextIsRefused) {
    Line line(u"ABC", makeStyle("DejaVuSans", 20));
    EXPECT_EQ(line.draw(0, 0), paramErr) << "no context to draw into";
    Bitmap bitmap(40, 40);
    line.setContext(bitmap.context());
    EXPECT_EQ(ATSUDrawText(line.layout(), 2, 2, 0, 0), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUDrawText(line.layout(), 4, kATSUToTextEnd, 0, 0), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUDrawText(nullptr, 0, 1, 0, 0), kATSUInvalidTextLayoutErr);
    EXPECT_TRUE(inkOf(bitmap).empty());
}

TEST(ATSUDrawText, JapaneseTextDrawsInTheJapaneseFont) {
    Bitmap bitmap(200, 50);
    Line japanese(u"漢字かな", makeStyle("IPAGothic", 24, kRedText), bitmap.context());
    Line fallback(u"漢字かな", makeStyle("DejaVuSans", 24, kRedText));
    EXPECT_NEAR(japanese.bounds().after, 4 * 24, 0.01) << "full-width: one em each";
    EXPECT_NEAR(fallback.bounds().after, 4 * 24, 0.01)
        << "a Latin font's missing characters come from the Japanese font";
    ASSERT_EQ(japanese.draw(4, 10), noErr);
    EXPECT_GT(bitmap.covered(), 200u);
}

TEST(ATSUDrawText, EachFaceDrawsWithItsOwnGlyphs) {
    Line mono(u"iiii", makeStyle("DejaVuSansMono", 20));
    Line monoWide(u"MMMM", makeStyle("DejaVuSansMono", 20));
    Line sans(u"iiii", makeStyle("DejaVuSans", 20));
    Line bold(u"iiii", makeStyle("DejaVuSans-Bold", 20));
    EXPECT_NEAR(mono.bounds().after, monoWide.bounds().after, 0.01) << "monospaced";
    EXPECT_LT(sans.bounds().after, mono.bounds().after);
    EXPECT_GT(bold.bounds().after, sans.bounds().after) << "the bold face is wider";
}

TEST(ATSUMeasureTextImage, HoldsEveryInkedPixelAndLittleMore) {
    struct Case {
        const char* label;
        std::u16string text;
        const char* font;
    } cases[] = {
        {"capitals", u"ABC", "DejaVuSans"},
        {"descenders", u"gjpqy", "DejaVuSerif"},
        {"Japanese", u"あいう漢字", "IPAGothic"},
        {"italic overhang", u"fff", "DejaVuSerif-Italic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bitmap bitmap(200, 60);
        Line line(c.text, makeStyle(c.font, 22, kRedText), bitmap.context());
        ASSERT_EQ(line.draw(10.25, 20.5), noErr);
        Ink ink = inkOf(bitmap);
        // The measure is top-down: the bitmap's bottom-up y 20.5 is 39.5 from its top.
        Rect rect = line.image(10.25, 60 - 20.5);
        EXPECT_TRUE(holds(rect, ink)) << "ink " << ink.left << "," << ink.top << " to " << ink.right
                                      << "," << ink.bottom << "; measured " << rect.left << ","
                                      << rect.top << " to " << rect.right << "," << rect.bottom;
        EXPECT_LE(ink.left - rect.left + ink.top - rect.top + rect.right - ink.right + rect.bottom -
                      ink.bottom,
                  6)
            << "at most half a pixel of placement and the rounding outward on each side";
    }
}

TEST(ATSUMeasureTextImage, AnEmptyRangeInksNothingAtTheOrigin) {
    Line line(u"ABC", makeStyle("DejaVuSans", 20));
    Rect rect{-1, -1, -1, -1};
    EXPECT_EQ(ATSUMeasureTextImage(line.layout(), 1, 0, Long2Fix(7), Long2Fix(9), &rect), noErr);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.right, 7);
    EXPECT_EQ(rect.top, 9);
    EXPECT_EQ(rect.bottom, 9);
}

// The font's own metrics, through Cairo's font loading rather than Pango's layout.
cairo_font_extents_t cairoExtents(const char* family, double size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extents;
}

TEST(ATSUGetUnjustifiedBounds, AreTheFontsAscentDescentAndTheAdvance) {
    Line line(u"HH", makeStyle("DejaVuSans", 20));
    Line one(u"H", makeStyle("DejaVuSans", 20));
    cairo_font_extents_t font = cairoExtents("DejaVu Sans", 20);
    Line::Bounds bounds = line.bounds();
    EXPECT_EQ(bounds.before, 0);
    EXPECT_NEAR(bounds.after, 2 * one.bounds().after, 0.01);
    EXPECT_NEAR(bounds.ascent, font.ascent, 0.05);
    EXPECT_NEAR(bounds.descent, font.descent, 0.05);
}

TEST(ATSUGetUnjustifiedBounds, AnEmptyTextHasNoWidthButTheFontsHeight) {
    ATSUStyle style = makeStyle("DejaVuSans", 20);
    Line line(u"", style);
    cairo_font_extents_t font = cairoExtents("DejaVu Sans", 20);
    Line::Bounds bounds = line.bounds();
    EXPECT_EQ(bounds.after, 0);
    EXPECT_GT(bounds.ascent + bounds.descent, 0) << "expected about " << font.height;
}

}  // namespace
