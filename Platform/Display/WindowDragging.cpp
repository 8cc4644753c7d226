#include "Platform/Display/WindowDragging.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Platform/Display/MouseTracking.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

Rect offset(Rect rect, int dh, int dv) {
    return Rect{static_cast<short>(rect.top + dv), static_cast<short>(rect.left + dh),
                static_cast<short>(rect.bottom + dv), static_cast<short>(rect.right + dh)};
}

int clampedSize(int wanted, CGFloat minimum, CGFloat maximum) {
    auto low = static_cast<int>(std::ceil(minimum));
    auto high = std::max(low, static_cast<int>(std::floor(maximum)));
    return std::clamp(wanted, low, high);
}

// Follows the mouse, handing each new position's offset from the start to `moveTo`.
template <class MoveTo>
void followDrags(Point start, MoveTo moveTo) {
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        if (!step) return;
        moveTo(step->where.h - start.h, step->where.v - start.v);
        if (step->released) return;
    }
}

}  // namespace

void dragWindow(Window& window, Point start) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&window);  // a handler may dispose of it
    const Rect original = window.structureBounds();
    const int lowestTop = WindowServer::the().availableBounds().top;
    followDrags(start, [&](int dh, int dv) {
        if (window.isDisposed()) return;
        dv = std::max(dv, lowestTop - original.top);
        window.setStructureBounds(offset(original, dh, dv), kWindowBoundsChangeUserDrag);
    });
}

void resizeWindow(Window& window, Point start) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&window);
    const Rect original = window.contentBounds();
    followDrags(start, [&](int dh, int dv) {
        if (window.isDisposed()) return;
        int width = clampedSize(original.right - original.left + dh, window.minimumSize.width,
                                window.maximumSize.width);
        int height = clampedSize(original.bottom - original.top + dv, window.minimumSize.height,
                                 window.maximumSize.height);
        Rect sized{original.top, original.left, static_cast<short>(original.top + height),
                   static_cast<short>(original.left + width)};
        window.setContentBounds(sized, kWindowBoundsChangeUserResize);
    });
}

}  // namespace qvplat
