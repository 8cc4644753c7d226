#include "Platform/Display/PopUpMenuInput.h"

#include <algorithm>
#include <vector>

#include "Platform/Display/MenuTracking.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/HIToolbox/PopUpMenuTracking.h"

namespace qvplat {
namespace {

// Moves the rectangle by whole points so that it lies on the screen below the menu bar, as
// far as it fits.
Rect onScreen(Rect bounds) {
    const Rect room = WindowServer::the().availableBounds();
    auto shift = [](SInt16& low, SInt16& high, SInt16 min, SInt16 max) {
        const int by = high > max ? max - high : 0;
        const int moved = std::max<int>(low + by, min) - low;
        low = static_cast<SInt16>(low + moved);
        high = static_cast<SInt16>(high + moved);
    };
    shift(bounds.top, bounds.bottom, room.top, room.bottom);
    shift(bounds.left, bounds.right, room.left, room.right);
    return bounds;
}

MenuItemIndex trackPopUp(MenuRef menu, const Rect& opener, const Rect& bounds,
                         MenuItemIndex highlighted) {
    const std::vector<MenuOpener> openers{MenuOpener{.area = opener,
                                                     .menu = Owned<MenuRef>::retained(menu),
                                                     .bounds = onScreen(bounds),
                                                     .highlighted = highlighted}};
    return MenuTracking::track(openers, Point{.v = opener.top, .h = opener.left}).item;
}

}  // namespace

void PopUpMenuInput::install() { PopUpMenuTracking::setTracker(&trackPopUp); }

}  // namespace qvplat
