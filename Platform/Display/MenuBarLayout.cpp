#include "Platform/Display/MenuBarLayout.h"

#include <cstring>

#include "Platform/Display/WindowServer.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/HIToolbox/MenuMetrics.h"

namespace qvplat {
namespace {

bool contains(const Rect& rect, Point point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
}

// The title positions of a menu-bar list: each entry's left edge, and the list's right edge
// after the last title.
std::vector<SInt16> titleEdges(MenuBarHandle list) {
    MenuBarHeader header;
    std::memcpy(&header, *list, sizeof header);
    std::vector<SInt16> edges;
    if (header.lastMenu == 0) return edges;
    for (std::size_t offset = kMenuBarFirstMenuOffset;
         offset <= static_cast<std::size_t>(header.lastMenu); offset += sizeof(MenuBarMenu)) {
        MenuBarMenu entry;
        std::memcpy(&entry, *list + offset, sizeof entry);
        edges.push_back(entry.menuLeft);
    }
    edges.push_back(header.lastRight);
    return edges;
}

}  // namespace

MenuBarLayout MenuBarLayout::current() {
    MenuBarLayout layout;
    const auto& menus = MenuBar::the().menus();
    // The list handle lays the titles out; it is read and given back at once.
    MenuBarHandle list = MenuBar::createHandle(menus);
    if (!list) return layout;
    std::vector<SInt16> edges = titleEdges(list);
    for (std::size_t i = 0; i + 1 < edges.size() && i < menus.size(); ++i) {
        layout.titles_.push_back(
            MenuTitle{.menu = menus[i], .left = edges[i], .right = edges[i + 1]});
    }
    DisposeMenuBar(list);
    return layout;
}

bool MenuBarLayout::inBar(Point where) {
    const WindowServer& server = WindowServer::the();
    Rect bar = server.screenBounds();
    bar.bottom = static_cast<SInt16>(bar.top + server.menuBarHeight());
    return contains(bar, where);
}

const MenuTitle* MenuBarLayout::titleAt(Point where) const {
    if (!inBar(where)) return nullptr;
    for (const MenuTitle& title : titles_) {
        if (where.h >= title.left && where.h < title.right) return &title;
    }
    return nullptr;
}

Rect MenuBarLayout::menuBounds(const MenuTitle& title) {
    Menu& menu = *title.menu.get();
    menu.measure();
    const WindowServer& server = WindowServer::the();
    auto top = static_cast<SInt16>(server.screenBounds().top + server.menuBarHeight());
    return Rect{top, title.left, static_cast<SInt16>(top + menu.height()),
                static_cast<SInt16>(title.left + menu.width())};
}

MenuItemIndex MenuBarLayout::itemAt(const Menu& menu, const Rect& bounds, Point where) {
    if (!contains(bounds, where)) return 0;
    int top = bounds.top;
    for (MenuItemIndex index = 1; index <= menu.count(); ++index) {
        int bottom = top + itemHeight(*menu.item(index));
        if (where.v >= top && where.v < bottom) return index;
        top = bottom;
    }
    return 0;
}

Rect MenuBarLayout::titleArea(const MenuTitle& title) {
    const WindowServer& server = WindowServer::the();
    const Rect screen = server.screenBounds();
    return Rect{screen.top, title.left, static_cast<SInt16>(screen.top + server.menuBarHeight()),
                title.right};
}

}  // namespace qvplat
