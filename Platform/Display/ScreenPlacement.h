#pragma once
// Where the screen's image stands in a desktop window: as large as the window's drawable allows
// without changing its shape, by a whole number of drawable pixels for each screen pixel
// whenever it fits once, so that a high-density display shows every pixel crisp; centred, with
// the margin left black. Also the way back: the screen point under a point of the window.
// Private to Platform/.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class ScreenPlacement {
public:
    ScreenPlacement() = default;
    // The screen's pixels in a window measured in points (as SDL measures its windows and
    // mouse), whose drawable has `drawable` pixels.
    ScreenPlacement(Rect screen, PixelSize window, PixelSize drawable);

    // The image's rectangle in drawable pixels.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Drawable pixels for each screen pixel along either axis; whole when the screen fits.
    double scale() const { return scale_; }
    bool wholeScale() const { return scale_ == static_cast<int>(scale_); }

    // The screen point under a window point, beyond the screen's edge for a point outside
    // the image (a drag that left the window goes on there).
    Point screenPoint(int x, int y) const;

private:
    Rect screen_{};
    double pixelsPerPointX_ = 1;
    double pixelsPerPointY_ = 1;
    double scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace qvplat
