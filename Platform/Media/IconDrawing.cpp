#include "Platform/Media/IconDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qvplat {
namespace {

// Beyond these a scaled image is no longer something Cairo can invert its matrix for.
constexpr double kMaxBoxSide = 1 << 24;
constexpr double kMinDrawnSide = 1.0 / 1024;

bool usable(const IconBox& box) {
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
           std::isfinite(box.height) && box.width > 0 && box.height > 0 &&
           box.width <= kMaxBoxSide && box.height <= kMaxBoxSide;
}

enum : IconAlignmentType {
    kVerticalMask = 0x03,
    kHorizontalMask = 0x0C,
    kStateMask = 0x0F,
};

// The offset of a span of `drawn` inside one of `room`: at the start, at the end or centred,
// on a whole unit so that an unscaled image keeps its pixels sharp.
double place(double room, double drawn, bool atStart, bool atEnd) {
    if (atStart) return 0;
    if (atEnd) return std::floor(room - drawn);
    return std::floor((room - drawn) / 2);
}

// The pixels a side of the box covers on the device: a context drawn at twice the density
// picks the image of twice the size.
double deviceSide(cairo_t* cr, const IconBox& box) {
    double wx = box.width, wy = 0, hx = 0, hy = box.height;
    cairo_user_to_device_distance(cr, &wx, &wy);
    cairo_user_to_device_distance(cr, &hx, &hy);
    return std::min(std::hypot(wx, wy), std::hypot(hx, hy));
}

UInt8 half(UInt8 value) { return static_cast<UInt8>(value / 2); }

// Premultiplied pixels stay premultiplied: each change scales colour no further than alpha.
void transformPixels(cairo_surface_t* surface, bool disabled, bool selected) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            UInt8 a = row[x] >> 24, r = row[x] >> 16, g = row[x] >> 8, b = row[x];
            if (selected) r = half(r), g = half(g), b = half(b);
            if (disabled) {
                const UInt8 grey = static_cast<UInt8>((r * 77 + g * 150 + b * 29) >> 8);
                a = half(a), r = g = b = half(grey);
            }
            row[x] = std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The image as the transform shows it: itself, or a changed copy the caller destroys.
cairo_surface_t* shownImage(cairo_surface_t* image, IconTransformType transform) {
    const bool disabled = (transform & kStateMask) == kTransformDisabled;
    const bool selected = (transform & kTransformSelected) != 0;
    if (!disabled && !selected) return cairo_surface_reference(image);
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                   cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    transformPixels(copy, disabled, selected);
    return copy;
}

}  // namespace

void drawIcon(cairo_t* cr, const Icon& icon, IconBox box, IconAlignmentType align,
              IconTransformType transform, double alpha) {
    if (!usable(box)) return;
    const IconImage& image = icon.imageNearest(deviceSide(cr, box));
    const double scale = std::min(box.width / image.width(), box.height / image.height());
    const double width = image.width() * scale, height = image.height() * scale;
    if (width < kMinDrawnSide || height < kMinDrawnSide) return;
    const int vertical = align & kVerticalMask, horizontal = align & kHorizontalMask;
    const double x =
        box.x + place(box.width, width, horizontal == kAlignLeft, horizontal == kAlignRight);
    const double y =
        box.y + place(box.height, height, vertical == kAlignTop, vertical == kAlignBottom);

    cairo_surface_t* shown = shownImage(image.surface(), transform);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, shown, 0, 0);
    // The edge pixels repeat past the image rather than fading, so its border stays sharp.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(shown);
}

}  // namespace qvplat
