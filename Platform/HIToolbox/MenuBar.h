#pragma once
// The installed menus: the menu bar's, in title order, and the hierarchical list's (submenus
// and popups installed by ID), each holding one reference; and whether the bar must be drawn
// again. Private to Platform/; the window server draws from it.

#include <span>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

class Menu;

class MenuBar {
public:
    static MenuBar& the();

    const std::vector<Owned<MenuRef>>& menus() const { return menus_; }
    void insert(Menu& menu, MenuID beforeID);
    void remove(MenuID id);
    void clear();
    Menu* find(MenuID id) const;
    void replace(std::vector<Owned<MenuRef>> menus) { menus_ = std::move(menus); }

    bool needsRedraw() const { return needsRedraw_; }
    void setNeedsRedraw(bool needed) { needsRedraw_ = needed; }

    // A list handle holding one reference to each menu, titles laid out from the left.
    static MenuBarHandle createHandle(std::span<const Owned<MenuRef>> menus);
    // The live menus of a list handle; an empty list for a handle that holds no list.
    static std::vector<MenuRef> readHandle(MenuBarHandle handle);

private:
    MenuBar() = default;
    bool installed(const Menu& menu) const;

    std::vector<Owned<MenuRef>> menus_;
    std::vector<Owned<MenuRef>> hierarchical_;
    bool needsRedraw_ = false;
};

}  // namespace qvplat
