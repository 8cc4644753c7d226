#include "QV_Lib/Windows/QV_MenuUtils.h"

#include <cstring>

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/Memory/MacMemory.h"

namespace {

MenuRef submenuOf(MenuRef menu, MenuItemIndex item) {
    MenuRef submenu = nullptr;
    if (GetMenuItemHierarchicalMenu(menu, item, &submenu) != noErr) return nullptr;
    return submenu;
}

// Reads the list in place: the entries from the first to the one at the header's offset of
// the last, none beyond the handle's end.
void enableMenusOfList(MenuBarHandle list, Boolean enable) {
    Size size = GetHandleSize(list);
    if (size < static_cast<Size>(sizeof(MenuBarHeader))) return;
    MenuBarHeader header;
    std::memcpy(&header, *list, sizeof header);
    for (Size offset = kMenuBarFirstMenuOffset;
         offset <= header.lastMenu && offset + static_cast<Size>(sizeof(MenuBarMenu)) <= size;
         offset += sizeof(MenuBarMenu)) {
        MenuBarMenu entry;
        std::memcpy(&entry, *list + offset, sizeof entry);
        QV_EnableMenuItem(entry.menu, 0, enable);
    }
}

}  // namespace

void QV_EnableMenuItem(MenuRef menu, MenuItemIndex item, Boolean enable) {
    if (enable) {
        EnableMenuItem(menu, item);
    } else {
        DisableMenuItem(menu, item);
    }
}

void QV_EnableMenuItem(const HICommand* command, Boolean enable) {
    if (!command) return;
    QV_EnableMenuItem(command->menu.menuRef, command->menu.menuItemIndex, enable);
}

MenuRef QV_GetSubMenu(MenuRef menu, MenuID menuID) {
    if (!menu) return nullptr;
    // Counted wider than an item index, which would wrap after a last item of 65535.
    const UInt32 count = CountMenuItems(menu);
    for (UInt32 item = 1; item <= count; ++item) {
        MenuRef submenu = submenuOf(menu, static_cast<MenuItemIndex>(item));
        if (submenu && GetMenuID(submenu) == menuID) return submenu;
    }
    return nullptr;
}

void QV_EnableMenuBar(Boolean enable) {
    MenuBarHandle list = GetMenuBar();
    if (!list) return;
    HLock(list);
    enableMenusOfList(list, enable);
    HUnlock(list);
    // The list is the caller's copy and holds a reference to each menu.
    DisposeMenuBar(list);
}

void QV_InvalMenuBar() { InvalidateMenuEnabling(nullptr); }

OSStatus QV_Menu::Load(MenuRef* ioMenu, CFStringRef nibName, CFStringRef menuName,
                       CFBundleRef bundle) {
    if (!ioMenu) return paramErr;
    if (*ioMenu) ReleaseMenu(*ioMenu);
    *ioMenu = nullptr;
    IBNibRef nib = nullptr;
    OSStatus status =
        CreateNibReferenceWithCFBundle(bundle ? bundle : CFBundleGetMainBundle(), nibName, &nib);
    if (status != noErr) return status;
    MenuRef menu = nullptr;
    status = CreateMenuFromNib(nib, menuName, &menu);
    DisposeNibReference(nib);
    if (status == noErr) *ioMenu = menu;
    return status;
}
