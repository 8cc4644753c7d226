#include "Platform/Display/OpenMenu.h"

#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {

bool ShownMenu::operator==(const ShownMenu& other) const {
    return menu == other.menu && titleLeft == other.titleLeft && titleRight == other.titleRight &&
           EqualRect(&bounds, &other.bounds) && item == other.item;
}

std::optional<ShownMenu>& OpenMenu::shown() {
    static std::optional<ShownMenu> menu;
    return menu;
}

void OpenMenu::show(const MenuTitle& title, MenuItemIndex item) {
    shown() = ShownMenu{.menu = title.menu.get(),
                        .titleLeft = title.left,
                        .titleRight = title.right,
                        .bounds = MenuBarLayout::menuBounds(title),
                        .item = item};
}

}  // namespace qvplat
