/*
 * Fills two menus owned by the object and rebuilds the menu bar around them. The application menu
 * is made once from a constant table, its keyed titles going through copyHostText, while the Tools
 * menu is emptied and refilled from the labels handed in. Installing starts from an empty bar each
 * time, so the menus of the tool before do not linger.
 */
#include "Host/HostMenus.h"

#include "Host/HostText.h"
#include "Platform/Events/CarbonEvents.h"

namespace {

// A null key is a separator.
struct Item {
    CFStringRef key;
    const char* english;
    MenuCommand command;
    char shortcut;
};

const Item kApplicationItems[] = {
    {CFSTR("MenuPreferences"), "Preferences\u2026", kHICommandPreferences, ','},
    {nullptr, "-", 0, 0},
    {CFSTR("LabelShowBrowser"), "Show Browser", 'Brow', 'B'},
    {CFSTR("MenuHelp"), "QVHost Help", HostMenus::kHelpCommand, '?'},
    {nullptr, "-", 0, 0},
    {CFSTR("MenuQuit"), "Quit QVHost", kHICommandQuit, 'Q'},
};

MenuRef makeMenu(MenuID id, CFStringRef key, const char* english) {
    MenuRef menu = nullptr;
    CreateNewMenu(id, 0, &menu);
    CFStringRef text = copyHostText(key, english);
    SetMenuTitleWithCFString(menu, text);
    CFRelease(text);
    return menu;
}

void appendItem(MenuRef menu, const Item& item) {
    MenuItemIndex index = 0;
    if (!item.key) {
        AppendMenuItemTextWithCFString(menu, nullptr, kMenuItemAttrSeparator, 0, &index);
        return;
    }
    CFStringRef title = copyHostText(item.key, item.english);
    AppendMenuItemTextWithCFString(menu, title, 0, item.command, &index);
    CFRelease(title);
    if (item.shortcut) SetItemCmd(menu, index, item.shortcut);
}

}  // namespace

HostMenus::HostMenus()
    : application_(makeMenu(kApplicationMenuID, nullptr, "QVHost")),
      tools_(makeMenu(kToolsMenuID, CFSTR("MenuTools"), "Tools")) {
    for (const Item& item : kApplicationItems) appendItem(application_, item);
}

HostMenus::~HostMenus() {
    ClearMenuBar();
    ReleaseMenu(application_);
    ReleaseMenu(tools_);
}

void HostMenus::setTools(const std::vector<CFStringRef>& labels, UInt32 firstCommand) {
    DeleteMenuItems(tools_, 1, CountMenuItems(tools_));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        MenuItemIndex index = 0;
        AppendMenuItemTextWithCFString(tools_, labels[i], 0,
                                       firstCommand + static_cast<MenuCommand>(i), &index);
        // Indexes 0 to 8 give '1' to '9'; index 9 would already give ':', so later items go
        // without a shortcut.
        if (i < 9) SetItemCmd(tools_, index, static_cast<CharParameter>('1' + i));
    }
}

void HostMenus::checkActiveTool(std::size_t active) {
    for (MenuItemIndex item = 1; item <= CountMenuItems(tools_); ++item) {
        // Menu items count from 1 and tools from 0: active 2 checks item 3 and unchecks the
        // others.
        CheckMenuItem(tools_, item, item == active + 1);
    }
}

void HostMenus::install(Handle toolMenuBar) {
    ClearMenuBar();
    // A before-ID of 0 inserts after the menus already there, so the order of these calls is the
    // order on the bar.
    InsertMenu(application_, 0);
    InsertMenu(tools_, 0);
    if (toolMenuBar && *toolMenuBar) {
        const auto* header = reinterpret_cast<const MenuBarHeader*>(*toolMenuBar);
        // lastMenu is the offset of the last entry, not a count, so the bound includes it.
        for (SInt16 offset = kMenuBarFirstMenuOffset; offset <= header->lastMenu;
             offset += static_cast<SInt16>(sizeof(MenuBarMenu))) {
            const auto* entry = reinterpret_cast<const MenuBarMenu*>(*toolMenuBar + offset);
            if (entry->menu) InsertMenu(entry->menu, 0);
        }
    }
    InvalidateMenuEnabling(nullptr);
    DrawMenuBar();
}
