#pragma once
// Menus that controls pop up (a pop-up button's menu, a combo box's list) are tracked by the
// window server, which stands above the toolbox: it gives the toolbox its way of tracking them
// when its input sources are made, as it gives the application its routing of input. Private
// to Platform/.

#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

class View;

class PopUpMenuTracking {
public:
    // The item chosen from the menu shown at `bounds` after a press on `opener` (both in screen
    // coordinates), the keys starting from `highlighted`; 0 when nothing was chosen.
    using Tracker = MenuItemIndex (*)(MenuRef menu, const Rect& opener, const Rect& bounds,
                                      MenuItemIndex highlighted);
    static void setTracker(Tracker tracker);
    // 0 while no window server tracks menus.
    static MenuItemIndex track(MenuRef menu, const Rect& opener, const Rect& bounds,
                               MenuItemIndex highlighted);

    // The view's bounds on the screen; false for a view in no window.
    static bool screenBounds(const View& view, Rect& out);
    // Where the menu goes (measured first) with the top of the item at (top, left), at least
    // `minimumWidth` wide; the first item's place for an item the menu has not.
    static Rect boundsWithItemAt(MenuRef menu, MenuItemIndex item, SInt16 top, SInt16 left,
                                 int minimumWidth);
};

}  // namespace qvplat
