#pragma once
// Menu helpers: enabling items, the whole menu bar and commands' items, finding a submenu
// by ID, and loading a menu from a nib file.

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/HIToolbox/Menus.h"

// Item 0 is the whole menu.
void QV_EnableMenuItem(MenuRef menu, MenuItemIndex item, Boolean enable);
// On the command's menu and item; nothing for a null command.
void QV_EnableMenuItem(const HICommand* command, Boolean enable);
// The first submenu with that ID among the menu's items, in item order; null if none.
MenuRef QV_GetSubMenu(MenuRef menu, MenuID menuID);
// Every menu of the current menu bar, each as a whole.
void QV_EnableMenuBar(Boolean enable);
// Asks for the command status of every menu of the bar to be updated.
void QV_InvalMenuBar();

class QV_Menu {
public:
    // Releases the menu *ioMenu holds, then makes the named menu of the nib in the bundle (the
    // main bundle when null) and stores it there, owned by the caller. Answers the first
    // failing status, with *ioMenu left null.
    static OSStatus Load(MenuRef* ioMenu, CFStringRef nibName, CFStringRef menuName,
                         CFBundleRef bundle = nullptr);
};
