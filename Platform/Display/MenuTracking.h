#pragma once
// What a person does with a menu window that opens from an area of the screen: a title of the
// menu bar, or a control that pops a menu up. A press on an area opens its menu (after asking
// for the status of its items' commands); dragging onto another area opens that one instead;
// a release on an enabled item chooses it, a release anywhere else closes the menu, except on
// the open menu's own area: a click there leaves the menu open until the next press, whose
// release on an item chooses it (a press elsewhere closes it and goes no further; so does
// waiting 15 seconds). A menu popped up over its area is clicked open the same way, unless the
// mouse was dragged onto one of its items first. While a menu is open, the up and down arrows move
// the highlight among its enabled items, Return or Enter choose the highlighted one and Escape
// closes the menu. The menu's items are stacked from its top at their heights (kMenuItemHeight,
// separators kMenuSeparatorHeight, hidden items none). Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

struct MenuOpener {
    Rect area;  // where a press opens the menu
    Owned<MenuRef> menu;
    Rect bounds;  // the menu window, in screen coordinates
    // The item highlighted when the menu opens, for the keys to start from; 0 for none.
    MenuItemIndex highlighted = 0;
};

struct MenuChoice {
    MenuRef menu = nullptr;
    MenuItemIndex item = 0;  // 0 when nothing was chosen
};

// The menu window open now, for the window server to draw.
struct TrackedMenu {
    const MenuOpener* opener = nullptr;
    MenuItemIndex highlighted = 0;
};

class MenuTracking {
public:
    // Tracks a press at `start`; nothing is chosen when it is on no opener's area.
    static MenuChoice track(const std::vector<MenuOpener>& openers, Point start);
    // The item under the point in the opener's menu window, 0 when there is none.
    static MenuItemIndex itemAt(const MenuOpener& opener, Point where);
    // Null while no menu is open.
    static const TrackedMenu* current();
};

}  // namespace qvplat
