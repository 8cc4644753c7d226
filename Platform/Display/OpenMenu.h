#pragma once
// The menu open while a person tracks the menu bar: its title's place in the bar, where the
// menu lies and the item under the mouse, for the window server to draw. Private to Platform/.

#include <optional>

#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

struct MenuTitle;

struct ShownMenu {
    // Borrowed: the tracking holds the menu bar's menus while one is open.
    MenuRef menu = nullptr;
    SInt16 titleLeft = 0;
    SInt16 titleRight = 0;
    Rect bounds{};
    // Under the mouse; 0 for none.
    MenuItemIndex item = 0;

    bool operator==(const ShownMenu& other) const;
};

class OpenMenu {
public:
    static const std::optional<ShownMenu>& current() { return shown(); }
    static void show(const MenuTitle& title, MenuItemIndex item);
    static void close() { shown().reset(); }

private:
    static std::optional<ShownMenu>& shown();
};

}  // namespace qvplat
