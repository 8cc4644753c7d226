#pragma once
// Where the menu bar's parts are on the screen, as the window server lays them out. The titles
// stand in bar order from the left edge of the bar, where the menu-bar list places them, each
// as wide as its title measures (MenuMetrics). A menu opens below its title, its top at the
// bar's bottom edge and its left at the title's, as wide and as high as CalcMenuSize measures
// it. Private to Platform/.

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
    // The title's part of the bar, and the screen rectangle of its menu below it.
    static Rect titleArea(const MenuTitle& title);
    static Rect menuBounds(const MenuTitle& title);
    // The item under the point in a menu open at the screen rectangle, 0 when there is none.
    static MenuItemIndex itemAt(const Menu& menu, const Rect& bounds, Point where);

    const std::vector<MenuTitle>& titles() const { return titles_; }

private:
    std::vector<MenuTitle> titles_;
};

}  // namespace qvplat
