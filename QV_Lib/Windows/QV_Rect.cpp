#include "QV_Lib/Windows/QV_Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A float beyond the 16-bit range (or not a number) has no defined conversion, so it is held
// at the nearest end of the range.
short toQuickDraw(CGFloat coordinate) {
    if (std::isnan(coordinate)) return 0;
    constexpr CGFloat lowest = std::numeric_limits<short>::min();
    constexpr CGFloat highest = std::numeric_limits<short>::max();
    return static_cast<short>(std::clamp(std::trunc(coordinate), lowest, highest));
}

}  // namespace

QV_Rect::QV_Rect(const Rect& rect)
    : CGRect{{CGFloat(rect.left), CGFloat(rect.top)},
             {CGFloat(rect.right - rect.left), CGFloat(rect.bottom - rect.top)}} {}

QV_Rect::operator Rect() const {
    CGFloat x2 = origin.x + size.width;
    CGFloat y2 = origin.y + size.height;
    return Rect{
        .top = toQuickDraw(std::min(origin.y, y2)),
        .left = toQuickDraw(std::min(origin.x, x2)),
        .bottom = toQuickDraw(std::max(origin.y, y2)),
        .right = toQuickDraw(std::max(origin.x, x2)),
    };
}

CGPoint QV_Rect::Center() const {
    return CGPoint{origin.x + size.width / 2, origin.y + size.height / 2};
}

void QV_Rect::MoveBy(CGFloat dx, CGFloat dy) {
    origin.x += dx;
    origin.y += dy;
}

void QV_Rect::SetAroundCenter(CGFloat cx, CGFloat cy, CGFloat width, CGFloat height) {
    size = CGSize{width, height};
    origin = CGPoint{cx - width / 2, cy - height / 2};
}

void QV_Rect::Inset(CGFloat dx, CGFloat dy) {
    static_cast<CGRect&>(*this) = CGRectInset(*this, dx, dy);
}
