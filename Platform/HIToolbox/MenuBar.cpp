#include "Platform/HIToolbox/MenuBar.h"

#include <algorithm>
#include <cstring>

#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/Memory/MacMemory.h"

namespace qvplat {
namespace {

// Where the first title starts, after the system's own menu.
constexpr SInt16 kFirstTitleLeft = 10;
constexpr std::size_t kEntrySize = sizeof(MenuBarMenu);

auto withID(MenuID id) {
    return [id](const Owned<MenuRef>& each) { return each.get()->id() == id; };
}

std::size_t entryOffset(std::size_t index) { return kMenuBarFirstMenuOffset + index * kEntrySize; }

}  // namespace

MenuBar& MenuBar::the() {
    // Never destroyed: menus still installed at exit would otherwise be released after the
    // event manager's own objects are gone.
    static auto* bar = new MenuBar;
    return *bar;
}

bool MenuBar::installed(const Menu& menu) const {
    auto same = [&menu](const Owned<MenuRef>& each) { return each.get() == &menu; };
    return std::any_of(menus_.begin(), menus_.end(), same) ||
           std::any_of(hierarchical_.begin(), hierarchical_.end(), same);
}

void MenuBar::insert(Menu& menu, MenuID beforeID) {
    if (installed(menu)) return;
    auto reference = Owned<MenuRef>::retained(&menu);
    if (beforeID == kInsertHierarchicalMenu) {
        hierarchical_.push_back(std::move(reference));
        return;
    }
    auto before =
        beforeID == 0 ? menus_.end() : std::find_if(menus_.begin(), menus_.end(), withID(beforeID));
    menus_.insert(before, std::move(reference));
}

void MenuBar::remove(MenuID id) {
    auto found = std::find_if(menus_.begin(), menus_.end(), withID(id));
    if (found != menus_.end()) {
        menus_.erase(found);
        return;
    }
    auto hierarchical = std::find_if(hierarchical_.begin(), hierarchical_.end(), withID(id));
    if (hierarchical != hierarchical_.end()) hierarchical_.erase(hierarchical);
}

void MenuBar::clear() {
    // Moved out first: releasing a menu may run code that looks at the bar.
    auto menus = std::move(menus_);
    auto hierarchical = std::move(hierarchical_);
    menus_.clear();
    hierarchical_.clear();
}

Menu* MenuBar::find(MenuID id) const {
    auto found = std::find_if(menus_.begin(), menus_.end(), withID(id));
    if (found != menus_.end()) return found->get();
    auto hierarchical = std::find_if(hierarchical_.begin(), hierarchical_.end(), withID(id));
    return hierarchical != hierarchical_.end() ? hierarchical->get() : nullptr;
}

MenuBarHandle MenuBar::createHandle(std::span<const Owned<MenuRef>> menus) {
    std::size_t size = menus.empty() ? sizeof(MenuBarHeader) : entryOffset(menus.size());
    MenuBarHandle handle = NewHandleClear(static_cast<Size>(size));
    if (!handle) return nullptr;
    SInt16 left = kFirstTitleLeft;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        MenuBarMenu entry{.menu = menus[i].get(), .menuLeft = left};
        std::memcpy(*handle + entryOffset(i), &entry, sizeof entry);
        menus[i].get()->retain();
        left = static_cast<SInt16>(left + titleWidth(menus[i].get()->title()));
    }
    MenuBarHeader header{
        .lastMenu = static_cast<SInt16>(menus.empty() ? 0 : entryOffset(menus.size() - 1)),
        .lastRight = left,
        .mbResID = 0,
    };
    std::memcpy(*handle, &header, sizeof header);
    return handle;
}

std::vector<MenuRef> MenuBar::readHandle(MenuBarHandle handle) {
    std::vector<MenuRef> menus;
    Size size = handle ? GetHandleSize(handle) : 0;
    if (size < static_cast<Size>(sizeof(MenuBarHeader))) return menus;
    MenuBarHeader header;
    std::memcpy(&header, *handle, sizeof header);
    std::size_t last = header.lastMenu > 0 ? static_cast<std::size_t>(header.lastMenu) : 0;
    for (std::size_t i = 0;
         entryOffset(i) <= last && entryOffset(i) + kEntrySize <= static_cast<std::size_t>(size);
         ++i) {
        MenuBarMenu entry;
        std::memcpy(&entry, *handle + entryOffset(i), sizeof entry);
        if (Menu::live(entry.menu)) menus.push_back(entry.menu);
    }
    return menus;
}

}  // namespace qvplat

using qvplat::MenuBar;

void InsertMenu(MenuRef menu, MenuID beforeID) {
    if (qvplat::Menu* record = qvplat::Menu::live(menu)) MenuBar::the().insert(*record, beforeID);
}

void DeleteMenu(MenuID menuID) { MenuBar::the().remove(menuID); }

void ClearMenuBar() { MenuBar::the().clear(); }

MenuRef GetMenuHandle(MenuID menuID) { return MenuBar::the().find(menuID); }

MenuBarHandle GetMenuBar() { return MenuBar::createHandle(MenuBar::the().menus()); }

void SetMenuBar(MenuBarHandle menuList) {
    std::vector<qvplat::Owned<MenuRef>> menus;
    for (MenuRef menu : MenuBar::readHandle(menuList)) {
        menus.push_back(qvplat::Owned<MenuRef>::retained(menu));
    }
    MenuBar::the().replace(std::move(menus));
}

OSStatus DisposeMenuBar(MenuBarHandle menuList) {
    if (!menuList) return paramErr;
    for (MenuRef menu : MenuBar::readHandle(menuList)) menu->release();
    DisposeHandle(menuList);
    return MemError();
}

void DrawMenuBar() { MenuBar::the().setNeedsRedraw(true); }

void InvalMenuBar() { MenuBar::the().setNeedsRedraw(true); }
