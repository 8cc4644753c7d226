#include "Host/HostMenus.h"

#include <string_view>

#include "Platform/Events/CarbonEvents.h"

namespace {

struct Item {
    const char* text;
    MenuCommand command;
    char key;
};

constexpr Item kApplicationItems[] = {
    {"Preferences\u2026", kHICommandPreferences, ','},
    {"-", 0, 0},
    {"Show Browser", 'Brow', 'B'},
    {"QVHost Help", HostMenus::kHelpCommand, '?'},
    {"-", 0, 0},
    {"Quit QVHost", kHICommandQuit, 'Q'},
};

MenuRef makeMenu(MenuID id, const char* title) {
    MenuRef menu = nullptr;
    CreateNewMenu(id, 0, &menu);
    CFStringRef text = CFStringCreateWithCString(nullptr, title, kCFStringEncodingUTF8);
    SetMenuTitleWithCFString(menu, text);
    CFRelease(text);
    return menu;
}

void appendItem(MenuRef menu, const char* text, MenuCommand command, char key) {
    MenuItemIndex index = 0;
    if (std::string_view(text) == "-") {
        AppendMenuItemTextWithCFString(menu, nullptr, kMenuItemAttrSeparator, 0, &index);
        return;
    }
    CFStringRef title = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    AppendMenuItemTextWithCFString(menu, title, 0, command, &index);
    CFRelease(title);
    if (key) SetItemCmd(menu, index, key);
}

}  // namespace

HostMenus::HostMenus()
    : application_(makeMenu(kApplicationMenuID, "QVHost")),
      tools_(makeMenu(kToolsMenuID, "Tools")) {
    for (const Item& item : kApplicationItems) {
        appendItem(application_, item.text, item.command, item.key);
    }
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
        if (i < 9) SetItemCmd(tools_, index, static_cast<CharParameter>('1' + i));
    }
}

void HostMenus::checkActiveTool(std::size_t active) {
    for (MenuItemIndex item = 1; item <= CountMenuItems(tools_); ++item) {
        CheckMenuItem(tools_, item, item == active + 1);
    }
}

void HostMenus::install(Handle toolMenuBar) {
    ClearMenuBar();
    InsertMenu(application_, 0);
    InsertMenu(tools_, 0);
    if (toolMenuBar && *toolMenuBar) {
        const auto* header = reinterpret_cast<const MenuBarHeader*>(*toolMenuBar);
        for (SInt16 offset = kMenuBarFirstMenuOffset; offset <= header->lastMenu;
             offset += static_cast<SInt16>(sizeof(MenuBarMenu))) {
            const auto* entry = reinterpret_cast<const MenuBarMenu*>(*toolMenuBar + offset);
            if (entry->menu) InsertMenu(entry->menu, 0);
        }
    }
    InvalidateMenuEnabling(nullptr);
    DrawMenuBar();
}
