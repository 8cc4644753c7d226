// Points between the screen and the current port: a window's port lies over the window's
// content, so its origin is the content's top-left corner on the screen.

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/MacWindows.h"

namespace {

// Where the current port's (0, 0) is on the screen.
Point portOrigin() {
    WindowRef window = GetWindowFromPort(GetQDGlobalsThePort());
    Rect content{};
    if (!window || GetWindowBounds(window, kWindowContentRgn, &content) != noErr) return Point{};
    return Point{.v = content.top, .h = content.left};
}

}  // namespace

void GlobalToLocal(Point* point) {
    if (!point) return;
    const Point origin = portOrigin();
    point->v = static_cast<short>(point->v - origin.v);
    point->h = static_cast<short>(point->h - origin.h);
}

void LocalToGlobal(Point* point) {
    if (!point) return;
    const Point origin = portOrigin();
    point->v = static_cast<short>(point->v + origin.v);
    point->h = static_cast<short>(point->h + origin.h);
}
