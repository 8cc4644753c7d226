#include "Platform/HIToolbox/PopUpMenuTracking.h"

#include <algorithm>
#include <cmath>

#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuMetrics.h"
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

Rect PopUpMenuTracking::boundsWithItemAt(MenuRef menu, MenuItemIndex item, SInt16 top, SInt16 left,
                                         int minimumWidth) {
    Menu* shown = Menu::live(menu);
    if (!shown) return Rect{top, left, top, left};
    shown->measure();
    int above = 0;
    for (MenuItemIndex each = 1; each < item && each <= shown->count(); ++each) {
        above += itemHeight(*shown->item(each));
    }
    const int menuTop = top - above;
    return Rect{static_cast<SInt16>(menuTop), left, static_cast<SInt16>(menuTop + shown->height()),
                static_cast<SInt16>(left + std::max<int>(shown->width(), minimumWidth))};
}

}  // namespace qvplat

// The press that brought the menu up was at its point.
long PopUpMenuSelect(MenuRef menu, short top, short left, MenuItemIndex popUpItem) {
    using qvplat::PopUpMenuTracking;
    if (!qvplat::Menu::live(menu)) return 0;
    const Rect bounds = PopUpMenuTracking::boundsWithItemAt(menu, popUpItem, top, left, 0);
    const Rect opener{top, left, static_cast<SInt16>(top + 1), static_cast<SInt16>(left + 1)};
    const MenuItemIndex chosen = PopUpMenuTracking::track(menu, opener, bounds, popUpItem);
    if (!chosen) return 0;
    return static_cast<long>((static_cast<UInt32>(static_cast<UInt16>(GetMenuID(menu))) << 16) |
                             chosen);
}
