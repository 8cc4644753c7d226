#include <cmath>

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/PathSet.h"

namespace {

enum class FirstRow { AtMaxY, AtMinY };

// A rectangle an image can be scaled into: finite, with an area.
bool usable(CGRect rect) {
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) &&
           std::isfinite(rect.size.width) && std::isfinite(rect.size.height) &&
           rect.size.width > 0 && rect.size.height > 0;
}

// Scales the image into the rectangle; the pixels beyond its edges repeat the edge rather
// than fading to transparent, so a scaled image keeps a sharp border at the rectangle.
void drawImage(CGContext& context, CGRect rect, const CGImage& image, FirstRow firstRow) {
    rect = CGRectStandardize(rect);
    if (!context.drawable() || !usable(rect)) return;
    cairo_t* cr = context.cairo();
    qvplat::PathSet set(cr);
    cairo_save(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    double sx = rect.size.width / static_cast<double>(image.width());
    double sy = rect.size.height / static_cast<double>(image.height());
    if (firstRow == FirstRow::AtMaxY) {
        cairo_translate(cr, rect.origin.x, rect.origin.y + rect.size.height);
        cairo_scale(cr, sx, -sy);
    } else {
        cairo_translate(cr, rect.origin.x, rect.origin.y);
        cairo_scale(cr, sx, sy);
    }
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, image.scaling() == CGImage::Scaling::Smooth
                                          ? CAIRO_FILTER_GOOD
                                          : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, context.state().alpha);
    cairo_restore(cr);
}

}  // namespace

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image) {
    CGContext* record = qvplat::contextCast(context);
    const CGImage* picture = qvplat::imageCast(image);
    if (record && picture) drawImage(*record, rect, *picture, FirstRow::AtMaxY);
}

OSStatus HIViewDrawCGImage(CGContextRef context, const CGRect* bounds, CGImageRef image) {
    CGContext* record = qvplat::contextCast(context);
    const CGImage* picture = qvplat::imageCast(image);
    if (!record || !bounds || !picture) return paramErr;
    drawImage(*record, *bounds, *picture, FirstRow::AtMinY);
    return noErr;
}
