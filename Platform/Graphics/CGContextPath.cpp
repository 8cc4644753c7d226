#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CGPath.h"
#include "Platform/Graphics/PathConstruction.h"

namespace {

// The context, when it can take path elements now.
cairo_t* pathTarget(CGContextRef context) {
    CGContext* record = qvplat::contextCast(context);
    return record && record->drawable() ? record->cairo() : nullptr;
}

}  // namespace

void CGContextBeginPath(CGContextRef context) {
    if (CGContext* record = qvplat::contextCast(context)) cairo_new_path(record->cairo());
}

void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y) {
    if (cairo_t* cr = pathTarget(context)) cairo_move_to(cr, x, y);
}

void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y) {
    if (cairo_t* cr = pathTarget(context)) cairo_line_to(cr, x, y);
}

void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise) {
    if (cairo_t* cr = pathTarget(context))
        qvplat::addArc(cr, x, y, radius, startAngle, endAngle, clockwise != 0);
}

void CGContextAddArcToPoint(CGContextRef context, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2,
                            CGFloat radius) {
    if (cairo_t* cr = pathTarget(context))
        qvplat::addArcToPoint(cr, CGPoint{x1, y1}, CGPoint{x2, y2}, radius);
}

void CGContextAddRect(CGContextRef context, CGRect rect) {
    if (cairo_t* cr = pathTarget(context)) qvplat::addRect(cr, rect);
}

void CGContextAddRects(CGContextRef context, const CGRect rects[], size_t count) {
    if (!rects) return;
    for (size_t i = 0; i < count; ++i) CGContextAddRect(context, rects[i]);
}

void CGContextAddEllipseInRect(CGContextRef context, CGRect rect) {
    if (cairo_t* cr = pathTarget(context)) qvplat::addEllipseInRect(cr, rect);
}

void CGContextClosePath(CGContextRef context) {
    if (cairo_t* cr = pathTarget(context)) cairo_close_path(cr);
}

void CGContextAddPath(CGContextRef context, CGPathRef path) {
    const CGPath* record = qvplat::pathCast(path);
    cairo_t* cr = pathTarget(context);
    if (record && cr) record->appendTo(cr);
}

bool CGContextIsPathEmpty(CGContextRef context) {
    CGContext* record = qvplat::contextCast(context);
    return !record || !cairo_has_current_point(record->cairo());
}
