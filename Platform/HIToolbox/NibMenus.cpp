// Menus and menu bars made from a nib with the menu calls; submenus are made with the item
// that holds them.

#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/HIToolbox/Nib.h"

namespace {

using qvplat::NibMenu;
using qvplat::NibMenuBar;
using qvplat::NibMenuItem;
using qvplat::Owned;
using qvplat::String;

OSStatus addSubmenu(MenuRef menu, MenuItemIndex index, const NibMenu& description) {
    Owned<MenuRef> submenu;
    if (OSStatus status = qvplat::makeMenu(description, submenu)) return status;
    return SetMenuItemHierarchicalMenu(menu, index, submenu.get());
}

OSStatus addItem(MenuRef menu, const NibMenuItem& description) {
    Owned<CFStringRef> text(String::fromUTF8(description.text));
    if (!text) return paramErr;
    MenuItemAttributes attributes = 0;
    if (!description.enabled) attributes |= kMenuItemAttrDisabled;
    if (description.separator) attributes |= kMenuItemAttrSeparator;
    MenuItemIndex index = 0;
    if (OSStatus status = AppendMenuItemTextWithCFString(menu, text.get(), attributes,
                                                         description.command, &index)) {
        return status;
    }
    if (description.key) SetItemCmd(menu, index, description.key);
    if (description.checked) CheckMenuItem(menu, index, true);
    for (const NibMenu& submenu : description.submenu) {
        if (OSStatus status = addSubmenu(menu, index, submenu)) return status;
    }
    return noErr;
}

OSStatus makeMenuBar(IBNibRef nibRef, CFStringRef name, MenuBarHandle* outMenuBar) {
    qvplat::Nib* nib = qvplat::Nib::cast(nibRef);
    if (!nib) return paramErr;
    const NibMenuBar* description = nullptr;
    if (OSStatus status = nib->find(name, &description)) return status;
    std::vector<Owned<MenuRef>> menus;
    for (const NibMenu& menu : description->menus) {
        if (OSStatus status = qvplat::makeMenu(menu, menus.emplace_back())) return status;
    }
    *outMenuBar = qvplat::MenuBar::createHandle(menus);
    return *outMenuBar ? noErr : memFullErr;
}

}  // namespace

namespace qvplat {

OSStatus makeMenu(const NibMenu& description, Owned<MenuRef>& outMenu) {
    MenuRef created = nullptr;
    if (OSStatus status = CreateNewMenu(description.id, 0, &created)) return status;
    Owned<MenuRef> menu(created);
    Owned<CFStringRef> title(String::fromUTF8(description.title));
    if (!title) return paramErr;
    if (OSStatus status = SetMenuTitleWithCFString(menu.get(), title.get())) return status;
    for (const NibMenuItem& item : description.items) {
        if (OSStatus status = addItem(menu.get(), item)) return status;
    }
    outMenu = std::move(menu);
    return noErr;
}

}  // namespace qvplat

OSStatus CreateMenuFromNib(IBNibRef nibRef, CFStringRef name, MenuRef* outMenuRef) {
    qvplat::Nib* nib = qvplat::Nib::cast(nibRef);
    if (!nib || !outMenuRef) return paramErr;
    const NibMenu* description = nullptr;
    if (OSStatus status = nib->find(name, &description)) return status;
    Owned<MenuRef> menu;
    if (OSStatus status = qvplat::makeMenu(*description, menu)) return status;
    *outMenuRef = menu.release();
    return noErr;
}

OSStatus CreateMenuBarFromNib(IBNibRef nibRef, CFStringRef name, Handle* outMenuBar) {
    if (!outMenuBar) return paramErr;
    return makeMenuBar(nibRef, name, outMenuBar);
}

OSStatus SetMenuBarFromNib(IBNibRef nibRef, CFStringRef name) {
    MenuBarHandle menuBar = nullptr;
    if (OSStatus status = makeMenuBar(nibRef, name, &menuBar)) return status;
    SetMenuBar(menuBar);
    return DisposeMenuBar(menuBar);
}
