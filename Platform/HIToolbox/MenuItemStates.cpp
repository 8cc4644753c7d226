// The states of items: enabled, mark, style, command key, icon and submenu. Item 0 stands for
// the whole menu where the platform gives it a meaning (enabling); elsewhere it is no item.

#include "Platform/HIToolbox/Menu.h"

namespace {

using qvplat::Menu;
using qvplat::MenuItem;

void setEnabled(MenuRef menu, MenuItemIndex item, bool enabled) {
    Menu* record = Menu::live(menu);
    if (!record) return;
    if (item == 0) {
        record->setEnabled(enabled);
    } else if (MenuItem* found = record->item(item)) {
        found->enabled = enabled;
    }
}

MenuItem* itemOf(MenuRef menu, MenuItemIndex item) { return qvplat::findMenuItem(menu, item).item; }

}  // namespace

void EnableMenuItem(MenuRef menu, MenuItemIndex item) { setEnabled(menu, item, true); }

void DisableMenuItem(MenuRef menu, MenuItemIndex item) { setEnabled(menu, item, false); }

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
    Menu* record = Menu::live(menu);
    if (!record) return false;
    if (item == 0) return record->enabled();
    const MenuItem* found = record->item(item);
    return found && found->enabled;
}

void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked) {
    SetItemMark(menu, item, checked ? CharParameter{kCheckCharCode} : CharParameter{noMark});
}

void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar) {
    if (MenuItem* found = itemOf(menu, item)) found->mark = markChar;
}

void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* outMarkChar) {
    MenuItem* found = itemOf(menu, item);
    if (outMarkChar) *outMarkChar = found ? found->mark : CharParameter{noMark};
}

void SetItemStyle(MenuRef menu, MenuItemIndex item, StyleParameter style) {
    if (MenuItem* found = itemOf(menu, item)) found->style = static_cast<Style>(style);
}

void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* outStyle) {
    MenuItem* found = itemOf(menu, item);
    if (outStyle) *outStyle = found ? found->style : 0;
}

void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter commandKey) {
    if (MenuItem* found = itemOf(menu, item)) found->commandKey = commandKey;
}

void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* outCommandKey) {
    MenuItem* found = itemOf(menu, item);
    if (outCommandKey) *outCommandKey = found ? found->commandKey : CharParameter{0};
}

void SetItemIcon(MenuRef menu, MenuItemIndex item, short iconIndex) {
    if (MenuItem* found = itemOf(menu, item)) found->icon = iconIndex;
}

void GetItemIcon(MenuRef menu, MenuItemIndex item, short* outIconIndex) {
    MenuItem* found = itemOf(menu, item);
    if (outIconIndex) *outIconIndex = found ? found->icon : short{0};
}

OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu) {
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item) return found.status;
    if (submenu && !Menu::live(submenu)) return menuInvalidErr;
    // A menu inside its own submenus would keep itself alive and make searches endless.
    if (submenu && submenu->reaches(*Menu::live(menu))) return paramErr;
    found.item->submenu = qvplat::Owned<MenuRef>::retained(submenu);
    return noErr;
}

OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* outSubmenu) {
    if (!outSubmenu) return paramErr;
    auto found = qvplat::findMenuItem(menu, item);
    *outSubmenu = found.item ? found.item->submenu.get() : nullptr;
    return found.status;
}
