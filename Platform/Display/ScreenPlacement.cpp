#include "Platform/Display/ScreenPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvplat {
namespace {

short toCoordinate(double value) {
    return static_cast<short>(std::clamp(std::floor(value),
                                         double{std::numeric_limits<short>::min()},
                                         double{std::numeric_limits<short>::max()}));
}

}  // namespace

ScreenPlacement::ScreenPlacement(Rect screen, PixelSize window, PixelSize drawable)
    : screen_(screen) {
    const int screenWidth = screen.right - screen.left;
    const int screenHeight = screen.bottom - screen.top;
    if (screenWidth <= 0 || screenHeight <= 0 || window.width <= 0 || window.height <= 0 ||
        drawable.width <= 0 || drawable.height <= 0) {
        return;
    }
    pixelsPerPointX_ = static_cast<double>(drawable.width) / window.width;
    pixelsPerPointY_ = static_cast<double>(drawable.height) / window.height;
    const double fits = std::min(static_cast<double>(drawable.width) / screenWidth,
                                 static_cast<double>(drawable.height) / screenHeight);
    scale_ = fits >= 1 ? std::floor(fits) : fits;
    width_ = static_cast<int>(std::lround(screenWidth * scale_));
    height_ = static_cast<int>(std::lround(screenHeight * scale_));
    left_ = (drawable.width - width_) / 2;
    top_ = (drawable.height - height_) / 2;
}

Point ScreenPlacement::screenPoint(int x, int y) const {
    // The middle of the window point, so that at two pixels a point the point's four pixels
    // fall in the same screen pixel whatever the rounding.
    const double h = ((x + 0.5) * pixelsPerPointX_ - left_) / scale_;
    const double v = ((y + 0.5) * pixelsPerPointY_ - top_) / scale_;
    return Point{.v = toCoordinate(screen_.top + v), .h = toCoordinate(screen_.left + h)};
}

}  // namespace qvplat
