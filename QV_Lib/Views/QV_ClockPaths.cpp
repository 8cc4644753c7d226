#include "QV_Lib/Views/QV_ClockPaths.h"

CGPoint RotatePoint(CGPoint p, CGPoint centre, float angle) {
    const CGPoint turned = CGPointApplyAffineTransform(CGPointMake(p.x - centre.x, p.y - centre.y),
                                                       CGAffineTransformMakeRotation(angle));
    return CGPointMake(centre.x + turned.x, centre.y + turned.y);
}

void RotateLine(CGPoint* a, CGPoint* b, const CGPoint* centre, float angle) {
    *a = RotatePoint(*a, *centre, angle);
    *b = RotatePoint(*b, *centre, angle);
}

void CGPathAddLine(CGMutablePathRef path, const CGPoint* a, const CGPoint* b) {
    CGPathMoveToPoint(path, nullptr, a->x, a->y);
    CGPathAddLineToPoint(path, nullptr, b->x, b->y);
}

void DrawPath(CGContextRef context, CGPathRef path, float width, float r, float g, float b) {
    CGContextSetLineWidth(context, width);
    CGContextSetRGBStrokeColor(context, r, g, b, 1.0f);
    CGContextAddPath(context, path);
    CGContextStrokePath(context);
}

void DrawShadowPath(CGContextRef context, CGPathRef path, float width, float grey) {
    CGContextSetLineWidth(context, width);
    CGContextSetRGBStrokeColor(context, grey, grey, grey, 0.5f);
    CGContextTranslateCTM(context, 0, 1);
    CGContextAddPath(context, path);
    CGContextStrokePath(context);
    CGContextTranslateCTM(context, 0, -1);
}
