#pragma once
// The rectangle arithmetic of drawing and composing: the parts of views, windows and the
// screen that are drawn, as floating-point rectangles of view coordinates and as the whole
// pixels that hold them. Private to Platform/.

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

inline bool isEmpty(const HIRect& rect) { return rect.size.width <= 0 || rect.size.height <= 0; }
inline bool isEmpty(const Rect& rect) { return rect.bottom <= rect.top || rect.right <= rect.left; }

// The common part; empty when there is none.
inline HIRect intersection(const HIRect& a, const HIRect& b) {
    const CGFloat left = std::max(a.origin.x, b.origin.x);
    const CGFloat top = std::max(a.origin.y, b.origin.y);
    const CGFloat right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRectMake(left, top, std::max<CGFloat>(0, right - left),
                      std::max<CGFloat>(0, bottom - top));
}

inline Rect intersection(const Rect& a, const Rect& b) {
    Rect common{};
    SectRect(&a, &b, &common);
    return common;
}

// The smallest rectangle of whole pixels that holds the rectangle.
inline Rect enclosingRect(const HIRect& rect) {
    auto edge = [](CGFloat value) {
        return static_cast<SInt16>(std::clamp<CGFloat>(value, -32768, 32767));
    };
    return Rect{edge(std::floor(rect.origin.y)), edge(std::floor(rect.origin.x)),
                edge(std::ceil(rect.origin.y + rect.size.height)),
                edge(std::ceil(rect.origin.x + rect.size.width))};
}

inline HIRect toHIRect(const Rect& rect) {
    return CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

inline Rect offsetBy(Rect rect, int dh, int dv) {
    OffsetRect(&rect, static_cast<short>(dh), static_cast<short>(dv));
    return rect;
}

inline HIRect offsetBy(HIRect rect, CGFloat dx, CGFloat dy) {
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

}  // namespace qvplat
