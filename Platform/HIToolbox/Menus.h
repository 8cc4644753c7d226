#pragma once
// The menu manager: menus and their items, command IDs and enabled states, marks, submenus,
// and the menu bar with its list handle. Menus are counted platform objects and event
// targets whose parent is the application. Item 0 of a menu stands for the whole menu.

#include <cstddef>

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Graphics/QuickDraw.h"

typedef SInt16 MenuID;
typedef UInt32 MenuAttributes;
typedef UInt32 MenuItemAttributes;
// A handle holding a menu-bar list (MenuBarHeader, then MenuBarMenu entries).
typedef Handle MenuBarHandle;

enum : OSStatus {
    menuNotFoundErr = -5620,
    menuItemNotFoundErr = -5622,
    menuInvalidErr = -5623,
};

enum : MenuItemAttributes {
    kMenuItemAttrDisabled = 1 << 0,
    kMenuItemAttrHidden = 1 << 5,
    kMenuItemAttrSeparator = 1 << 6,
    kMenuItemAttrSectionHeader = 1 << 7,
};

enum : CharParameter {
    noMark = 0,
    kCheckCharCode = 0x12,
};

// InsertMenu's "before" ID that puts a menu in the hierarchical list instead of the bar.
enum : MenuID {
    kInsertHierarchicalMenu = -1,
};

// The menu-bar list: the byte offset of the last entry (0 when the bar is empty), the right
// edge of the last title and the resource ID, then one entry per menu of the bar. The fields
// keep the platform's order; the menu reference is pointer-sized, so entries are 16 bytes and
// start at offset 8. A list handle holds one reference to each of its menus.
struct MenuBarHeader {
    SInt16 lastMenu;
    SInt16 lastRight;
    SInt16 mbResID;
};

struct MenuBarMenu {
    MenuRef menu;
    SInt16 menuLeft;
};

inline constexpr SInt16 kMenuBarFirstMenuOffset = 8;

static_assert(offsetof(MenuBarHeader, lastMenu) == 0);
static_assert(offsetof(MenuBarHeader, lastRight) == 2);
static_assert(offsetof(MenuBarHeader, mbResID) == 4);
static_assert(sizeof(MenuBarHeader) == 6);
static_assert(offsetof(MenuBarMenu, menu) == 0);
static_assert(offsetof(MenuBarMenu, menuLeft) == 8);
static_assert(sizeof(MenuBarMenu) == 16);
static_assert(kMenuBarFirstMenuOffset % alignof(MenuBarMenu) == 0);
static_assert(kMenuBarFirstMenuOffset >= static_cast<SInt16>(sizeof(MenuBarHeader)));

// Menus. A new menu holds one reference, for its creator.
OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);
MenuRef NewMenu(MenuID menuID, ConstStr255Param title);
OSStatus RetainMenu(MenuRef menu);
OSStatus ReleaseMenu(MenuRef menu);
void DisposeMenu(MenuRef menu);
ItemCount GetMenuRetainCount(MenuRef menu);
// A new menu with the same ID, attributes, title and items; submenus are shared.
OSStatus DuplicateMenu(MenuRef source, MenuRef* outMenu);
MenuID GetMenuID(MenuRef menu);
void SetMenuID(MenuRef menu, MenuID menuID);
OSStatus GetMenuAttributes(MenuRef menu, MenuAttributes* outAttributes);
OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title);
OSStatus CopyMenuTitleAsCFString(MenuRef menu, CFStringRef* outTitle);
EventTargetRef GetMenuEventTarget(MenuRef menu);
UInt16 CountMenuItems(MenuRef menu);
// Measures the items into the menu's width and height.
void CalcMenuSize(MenuRef menu);
SInt16 GetMenuWidth(MenuRef menu);
SInt16 GetMenuHeight(MenuRef menu);

// Items. AppendMenu reads metacharacters in Mac Japanese text: ';' and Return separate
// items, '(' disables, '!' sets the mark, '<' a style (B, I, U, O, S), '/' the command key,
// '^' the icon, and an item that is only '-' is a separator. The other calls take text as
// it is.
void AppendMenu(MenuRef menu, ConstStr255Param data);
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text,
                                        MenuItemAttributes attributes, MenuCommand commandID,
                                        MenuItemIndex* outNewItem);
// After item `afterItem`: 0 inserts at the top, a number past the last appends.
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID);
OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text);
OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText);
void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text);
// The text in Mac Japanese, cut to 255 bytes between characters; empty for a missing item.
void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 outText);
OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item, MenuItemAttributes* outAttributes);
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems);

// Item states.
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked);
void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar);
void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* outMarkChar);
void SetItemStyle(MenuRef menu, MenuItemIndex item, StyleParameter style);
void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* outStyle);
void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter commandKey);
void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* outCommandKey);
void SetItemIcon(MenuRef menu, MenuItemIndex item, short iconIndex);
void GetItemIcon(MenuRef menu, MenuItemIndex item, short* outIconIndex);
// The item keeps one reference to its submenu; null removes the submenu.
OSStatus SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu);
OSStatus GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef* outSubmenu);

// Commands. A null menu stands for every menu of the menu bar; the search goes into
// submenus, depth first in item order. `index` counts matches from 1.
OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID);
OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* outCommandID);
OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index,
                                     MenuRef* outMenu, MenuItemIndex* outIndex);
void EnableMenuCommand(MenuRef menu, MenuCommand commandID);
void DisableMenuCommand(MenuRef menu, MenuCommand commandID);
// Asks for the command status of the menu's items (null: of every menu of the bar) to be
// updated before the menu is used again.
OSStatus InvalidateMenuEnabling(MenuRef menu);

// The menu bar. The bar and its hierarchical list each hold one reference to their menus.
// InsertMenu puts a menu before the bar's menu with ID `beforeID`, at the end for 0 or an
// unknown ID, or into the hierarchical list for kInsertHierarchicalMenu.
void InsertMenu(MenuRef menu, MenuID beforeID);
void DeleteMenu(MenuID menuID);
void ClearMenuBar();
// The installed menu with that ID, the bar's before the hierarchical list's; null if none.
MenuRef GetMenuHandle(MenuID menuID);
// A new list handle of the bar's menus, owned by the caller (DisposeMenuBar).
MenuBarHandle GetMenuBar();
// Makes the list's menus the bar's; entries that are not live menus are skipped.
void SetMenuBar(MenuBarHandle menuList);
// Releases the list's menus and disposes of the handle.
OSStatus DisposeMenuBar(MenuBarHandle menuList);
// Both record that the bar must be drawn again; the window server draws it.
void DrawMenuBar();
void InvalMenuBar();

// Pops the menu up on the screen with the top left of item `popUpItem` at (top, left) (the
// first item's place for an item it has not) and tracks it as every menu is: the menu's ID in
// the high word and the chosen item in the low one, 0 when nothing was chosen.
long PopUpMenuSelect(MenuRef menu, short top, short left, MenuItemIndex popUpItem);
