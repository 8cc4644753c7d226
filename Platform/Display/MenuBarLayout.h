#pragma once
// Where the menu bar's parts are on the screen, as the window server lays them out. The titles
// stand in bar order from the left edge of the bar, where the menu-bar list places them, each
// as wide as its title measures (MenuMetrics). A menu opens below its title, its top at the
// bar's bottom edge and its left at the title's, as wide and as high as CalcMenuSize measures
// it; its items are stacked from the top at their heights (kMenuItemHeight, separators
// kMenuSeparatorHeight, hidden items none). Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

class Menu;

struct MenuTitle {
    Owned<MenuRef> menu;
    SInt16 left;
    SInt16 right;
};

class MenuBarLayout {
public:
    // The bar's menus as they stand now.
    static MenuBarLayout current();

    static bool inBar(Point where);
    // Null when the point is on no title.
    const MenuTitle* titleAt(Point where) const;
    // The screen rectangle of the open menu below its title.
    static Rect menuBounds(const MenuTitle& title);
    // The item under the point, 0 when there is none.
    static MenuItemIndex itemAt(const MenuTitle& title, Point where);
    // The same for a menu open at the screen rectangle, wherever it is.
    static MenuItemIndex itemAt(const Menu& menu, const Rect& bounds, Point where);

    const std::vector<MenuTitle>& titles() const { return titles_; }

private:
    std::vector<MenuTitle> titles_;
};

}  // namespace qvplat
