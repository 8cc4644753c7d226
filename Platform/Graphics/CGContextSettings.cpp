#include <algorithm>

#include "Platform/Graphics/CGContext.h"

using qvplat::contextCast;

namespace {

double unit(CGFloat value) { return std::clamp(static_cast<double>(value), 0.0, 1.0); }

qvplat::RGBA rgba(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return qvplat::RGBA{
        .red = unit(red), .green = unit(green), .blue = unit(blue), .alpha = unit(alpha)};
}

}  // namespace

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha) {
    if (CGContext* record = contextCast(context))
        record->state().fill = rgba(red, green, blue, alpha);
}

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha) {
    if (CGContext* record = contextCast(context))
        record->state().stroke = rgba(red, green, blue, alpha);
}

void CGContextSetGrayFillColor(CGContextRef context, CGFloat gray, CGFloat alpha) {
    CGContextSetRGBFillColor(context, gray, gray, gray, alpha);
}

void CGContextSetGrayStrokeColor(CGContextRef context, CGFloat gray, CGFloat alpha) {
    CGContextSetRGBStrokeColor(context, gray, gray, gray, alpha);
}

void CGContextSetAlpha(CGContextRef context, CGFloat alpha) {
    if (CGContext* record = contextCast(context)) record->state().alpha = unit(alpha);
}

void CGContextSetLineWidth(CGContextRef context, CGFloat width) {
    if (CGContext* record = contextCast(context))
        cairo_set_line_width(record->cairo(), std::max(0.0, static_cast<double>(width)));
}

// The platform's caps and joins are Cairo's, in the same order.
void CGContextSetLineCap(CGContextRef context, CGLineCap cap) {
    if (cap < kCGLineCapButt || cap > kCGLineCapSquare) return;
    if (CGContext* record = contextCast(context))
        cairo_set_line_cap(record->cairo(), static_cast<cairo_line_cap_t>(cap));
}

void CGContextSetLineJoin(CGContextRef context, CGLineJoin join) {
    if (join < kCGLineJoinMiter || join > kCGLineJoinBevel) return;
    if (CGContext* record = contextCast(context))
        cairo_set_line_join(record->cairo(), static_cast<cairo_line_join_t>(join));
}

void CGContextSetMiterLimit(CGContextRef context, CGFloat limit) {
    if (CGContext* record = contextCast(context)) cairo_set_miter_limit(record->cairo(), limit);
}

void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode) {
    if (mode < kCGTextFill || mode > kCGTextClip) return;
    if (CGContext* record = contextCast(context)) record->state().textMode = mode;
}

namespace qvplat {

CGTextDrawingMode textDrawingMode(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record ? record->state().textMode : kCGTextFill;
}

}  // namespace qvplat
