#pragma once
// Core Graphics' floating-point geometry: points, sizes and rectangles, which the view system
// takes as its own. CGFloat is a 32-bit float here, as the framework's records give it.

#include <limits>

typedef float CGFloat;

struct CGPoint {
    CGFloat x;
    CGFloat y;
};

struct CGSize {
    CGFloat width;
    CGFloat height;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return CGPoint{x, y}; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return CGSize{width, height}; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRect{{x, y}, {width, height}};
}

// The rectangle of no place, which operations answer when no rectangle is left.
inline constexpr CGRect CGRectNull{
    {std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()}, {0, 0}};
inline bool CGRectIsNull(CGRect rect) {
    return rect.origin.x == CGRectNull.origin.x && rect.origin.y == CGRectNull.origin.y;
}
// The same rectangle with a width and height that are not negative.
inline CGRect CGRectStandardize(CGRect rect) {
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}
// Moves each side in by dx or dy (out for negative values); the null rectangle when the
// sides would cross.
inline CGRect CGRectInset(CGRect rect, CGFloat dx, CGFloat dy) {
    if (CGRectIsNull(rect)) return rect;
    rect = CGRectStandardize(rect);
    CGRect inset{{rect.origin.x + dx, rect.origin.y + dy},
                 {rect.size.width - 2 * dx, rect.size.height - 2 * dy}};
    if (inset.size.width < 0 || inset.size.height < 0) return CGRectNull;
    return inset;
}
