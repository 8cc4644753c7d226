#include "Tools/make-glyph-sheets/CellPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>

namespace glyphsheets {

namespace {

// Large enough for the emoji font's own bitmaps (109 pixels to the em), so an image is only
// ever scaled down.
constexpr int kRenderSize = 109;
constexpr int kRenderCanvas = 192;

// Digits of 3 x 5 pixels, a row to a number, the high bit of three leftmost.
constexpr std::array<std::array<std::uint8_t, 5>, 16> kHexDigits{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {2, 5, 7, 5, 5},  // A
    {6, 5, 6, 5, 6},  // B
    {3, 4, 4, 4, 3},  // C
    {6, 5, 5, 5, 6},  // D
    {7, 4, 7, 4, 7},  // E
    {7, 4, 6, 4, 4},  // F
}};
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
constexpr int kDigitGap = 1;

struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive, as the bottom
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

InkBox inkOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    InkBox box{.left = width, .top = height, .right = 0, .bottom = 0};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// The emoji at its full size, or null when the font lacks one of its glyphs.
cairo_surface_t* renderEmoji(PangoFontDescription* font, const std::string& utf8) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRenderCanvas, kRenderCanvas);
    cairo_t* context = cairo_create(image);
    PangoLayout* layout = pango_cairo_create_layout(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    const bool complete = pango_layout_get_unknown_glyphs_count(layout) == 0;
    if (complete) {
        cairo_move_to(context, kRenderSize / 8.0, kRenderSize / 8.0);
        pango_cairo_show_layout(context, layout);
    }
    g_object_unref(layout);
    cairo_destroy(context);
    if (complete) return image;
    cairo_surface_destroy(image);
    return nullptr;
}

void paintDigit(cairo_t* sheet, int digit, int left, int top) {
    for (int row = 0; row < kDigitHeight; ++row) {
        for (int column = 0; column < kDigitWidth; ++column) {
            if (kHexDigits[digit][row] >> (kDigitWidth - 1 - column) & 1) {
                cairo_rectangle(sheet, left + column, top + row, 1, 1);
            }
        }
    }
}

}  // namespace

CellPainter::CellPainter() : font_(pango_font_description_from_string("Noto Color Emoji")) {
    pango_font_description_set_absolute_size(font_, kRenderSize * PANGO_SCALE);
}

CellPainter::~CellPainter() { pango_font_description_free(font_); }

bool CellPainter::paintEmoji(cairo_t* sheet, const std::string& utf8, int left, int top, int side) {
    cairo_surface_t* image = renderEmoji(font_, utf8);
    if (!image) return false;
    const InkBox ink = inkOf(image);
    if (ink.empty()) {
        cairo_surface_destroy(image);
        return false;
    }
    const int inkWidth = ink.right - ink.left;
    const int inkHeight = ink.bottom - ink.top;
    const double scale = static_cast<double>(side) / std::max(inkWidth, inkHeight);
    cairo_save(sheet);
    cairo_rectangle(sheet, left, top, side, side);
    cairo_clip(sheet);
    cairo_translate(sheet, left + (side - inkWidth * scale) / 2,
                    top + (side - inkHeight * scale) / 2);
    cairo_scale(sheet, scale, scale);
    cairo_set_source_surface(sheet, image, -ink.left, -ink.top);
    cairo_pattern_set_filter(cairo_get_source(sheet), CAIRO_FILTER_BEST);
    cairo_paint(sheet);
    cairo_restore(sheet);
    cairo_surface_destroy(image);
    return true;
}

void CellPainter::paintCodeMark(cairo_t* sheet, std::uint16_t code, int left, int top, int side) {
    cairo_save(sheet);
    cairo_set_line_width(sheet, 1);
    cairo_set_source_rgb(sheet, 0.55, 0.55, 0.55);
    cairo_rectangle(sheet, left + 0.5, top + 0.5, side - 1, side - 1);
    cairo_stroke(sheet);
    const int markWidth = 2 * kDigitWidth + kDigitGap;
    const int markHeight = 2 * kDigitHeight + kDigitGap;
    const int markLeft = left + (side - markWidth) / 2;
    const int markTop = top + (side - markHeight) / 2;
    for (int place = 0; place < 4; ++place) {
        const int digit = code >> (12 - 4 * place) & 0xF;
        paintDigit(sheet, digit, markLeft + (place % 2) * (kDigitWidth + kDigitGap),
                   markTop + (place / 2) * (kDigitHeight + kDigitGap));
    }
    cairo_set_source_rgb(sheet, 0, 0, 0);
    cairo_fill(sheet);
    cairo_restore(sheet);
}

}  // namespace glyphsheets
