#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/PathConstruction.h"
#include "Platform/Graphics/PathSet.h"

using qvplat::contextCast;

namespace {

// An empty path clips everything away, in Cairo as on the platform.
void clipToPath(CGContext& context, cairo_fill_rule_t rule) {
    cairo_t* cr = context.cairo();
    cairo_set_fill_rule(cr, rule);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void CGContextClipToRect(CGContextRef context, CGRect rect) {
    CGContext* record = contextCast(context);
    if (!record) return;
    // Under a singular transform the rectangle has no area.
    qvplat::PathSet set(record->cairo());
    if (record->drawable()) qvplat::addRect(record->cairo(), rect);
    clipToPath(*record, CAIRO_FILL_RULE_WINDING);
}

void CGContextClip(CGContextRef context) {
    if (CGContext* record = contextCast(context)) clipToPath(*record, CAIRO_FILL_RULE_WINDING);
}

void CGContextEOClip(CGContextRef context) {
    if (CGContext* record = contextCast(context)) clipToPath(*record, CAIRO_FILL_RULE_EVEN_ODD);
}

CGRect CGContextGetClipBoundingBox(CGContextRef context) {
    CGContext* record = contextCast(context);
    if (!record || !record->drawable()) return CGRectMake(0, 0, 0, 0);
    double x1, y1, x2, y2;
    cairo_clip_extents(record->cairo(), &x1, &y1, &x2, &y2);
    return CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1),
                      static_cast<CGFloat>(x2 - x1), static_cast<CGFloat>(y2 - y1));
}
