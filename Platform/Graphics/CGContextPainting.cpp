#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/PathConstruction.h"
#include "Platform/Graphics/PathSet.h"

using qvplat::contextCast;

namespace {

enum class FillRule { Winding, EvenOdd };

void fillPreserving(CGContext& context, FillRule rule) {
    cairo_t* cr = context.cairo();
    cairo_set_fill_rule(
        cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    context.useFill();
    cairo_fill_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void strokePreserving(CGContext& context) {
    context.useStroke();
    cairo_stroke_preserve(context.cairo());
}

// Paints the current path as the mode says and empties it; a singular state paints nothing.
void drawPath(CGContext& context, CGPathDrawingMode mode) {
    if (context.drawable()) {
        switch (mode) {
            case kCGPathFill:
                fillPreserving(context, FillRule::Winding);
                break;
            case kCGPathEOFill:
                fillPreserving(context, FillRule::EvenOdd);
                break;
            case kCGPathStroke:
                strokePreserving(context);
                break;
            case kCGPathFillStroke:
                fillPreserving(context, FillRule::Winding);
                strokePreserving(context);
                break;
            case kCGPathEOFillStroke:
                fillPreserving(context, FillRule::EvenOdd);
                strokePreserving(context);
                break;
        }
    }
    cairo_new_path(context.cairo());
}

// Draws one rectangle as its own path, the current path kept.
void drawRect(CGContextRef context, CGRect rect, CGPathDrawingMode mode) {
    CGContext* record = contextCast(context);
    if (!record || !record->drawable()) return;
    qvplat::PathSet set(record->cairo());
    qvplat::addRect(record->cairo(), rect);
    drawPath(*record, mode);
}

}  // namespace

void CGContextFillPath(CGContextRef context) { CGContextDrawPath(context, kCGPathFill); }

void CGContextEOFillPath(CGContextRef context) { CGContextDrawPath(context, kCGPathEOFill); }

void CGContextStrokePath(CGContextRef context) { CGContextDrawPath(context, kCGPathStroke); }

void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode) {
    if (CGContext* record = contextCast(context)) drawPath(*record, mode);
}

void CGContextFillRect(CGContextRef context, CGRect rect) { drawRect(context, rect, kCGPathFill); }

void CGContextStrokeRect(CGContextRef context, CGRect rect) {
    drawRect(context, rect, kCGPathStroke);
}

void CGContextStrokeRectWithWidth(CGContextRef context, CGRect rect, CGFloat width) {
    CGContext* record = contextCast(context);
    if (!record) return;
    double saved = cairo_get_line_width(record->cairo());
    CGContextSetLineWidth(context, width);
    drawRect(context, rect, kCGPathStroke);
    cairo_set_line_width(record->cairo(), saved);
}

void CGContextClearRect(CGContextRef context, CGRect rect) {
    CGContext* record = contextCast(context);
    if (!record || !record->drawable()) return;
    cairo_t* cr = record->cairo();
    qvplat::PathSet set(cr);
    qvplat::addRect(cr, rect);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}
