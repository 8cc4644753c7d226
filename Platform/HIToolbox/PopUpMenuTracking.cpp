#include "Platform/HIToolbox/PopUpMenuTracking.h"

#include <cmath>

#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

PopUpMenuTracking::Tracker& installed() {
    static PopUpMenuTracking::Tracker tracker = nullptr;
    return tracker;
}

}  // namespace

void PopUpMenuTracking::setTracker(Tracker tracker) { installed() = tracker; }

MenuItemIndex PopUpMenuTracking::track(MenuRef menu, const Rect& opener, const Rect& bounds,
                                       MenuItemIndex highlighted) {
    if (!installed()) return 0;
    // The menu may be released by a handler while it is open.
    auto held = Owned<MenuRef>::retained(menu);
    return installed()(menu, opener, bounds, highlighted);
}

bool PopUpMenuTracking::screenBounds(const View& view, Rect& out) {
    Window* window = Window::live(view.window());
    if (!window) return false;
    const HIRect bounds = view.bounds();
    const HIPoint topLeft = view.toRoot(bounds.origin);
    const Rect structure = window->structureBounds();
    auto coordinate = [](SInt16 origin, CGFloat offset) {
        return static_cast<SInt16>(origin + std::floor(offset));
    };
    out.top = coordinate(structure.top, topLeft.y);
    out.left = coordinate(structure.left, topLeft.x);
    out.bottom = coordinate(out.top, bounds.size.height);
    out.right = coordinate(out.left, bounds.size.width);
    return true;
}

}  // namespace qvplat
