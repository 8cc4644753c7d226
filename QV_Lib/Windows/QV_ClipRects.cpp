#include "QV_Lib/Windows/QV_ClipRects.h"

namespace {

Rect currentClipBox() {
    Rect box{};
    RgnHandle clip = NewRgn();
    GetClip(clip);
    GetRegionBounds(clip, &box);
    DisposeRgn(clip);
    return box;
}

Rect portBoundsOrCurrent(const Rect* portBounds) {
    if (portBounds) return *portBounds;
    Rect bounds{};
    GrafPtr port = nullptr;
    GetPort(&port);
    GetPortBounds(port, &bounds);
    return bounds;
}

// Flipped: the box's bottom edge lies (port height - bottom) above the port's bottom edge.
CGRect flipped(const Rect& box, const Rect& port) {
    const int portHeight = port.bottom - port.top;
    return CGRectMake(CGFloat(box.left), CGFloat(portHeight - box.bottom),
                      CGFloat(box.right - box.left), CGFloat(box.bottom - box.top));
}

}  // namespace

CGRect QV_GetClipCGRect(Rect* portBounds) {
    return flipped(currentClipBox(), portBoundsOrCurrent(portBounds));
}

CGRect QV_GetClipCGRectSectRect(Rect* portBounds, Rect* limit) {
    Rect box = currentClipBox();
    if (limit) SectRect(&box, limit, &box);
    return flipped(box, portBoundsOrCurrent(portBounds));
}
