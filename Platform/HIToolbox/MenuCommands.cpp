// Command IDs of items, and the commands that menus send.

#include "Platform/HIToolbox/MenuCommands.h"

#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/UserFocus.h"
#include "Platform/HIToolbox/Menu.h"
#include "Platform/HIToolbox/MenuBar.h"

namespace qvplat {
namespace {

struct CommandMatch {
    MenuRef menu = nullptr;
    MenuItemIndex index = 0;
};

// Counts matches down from `remaining` through the menu and its submenus, depth first.
bool findCommand(Menu& menu, MenuCommand command, UInt32& remaining, CommandMatch& match) {
    for (MenuItemIndex index = 1; index <= menu.count(); ++index) {
        MenuItem& item = *menu.item(index);
        if (item.command == command && --remaining == 0) {
            match = {.menu = &menu, .index = index};
            return true;
        }
        if (item.submenu && findCommand(*item.submenu.get(), command, remaining, match)) {
            return true;
        }
    }
    return false;
}

bool findCommandIn(MenuRef menu, MenuCommand command, UInt32 index, CommandMatch& match) {
    if (index == 0) return false;
    if (menu) {
        Menu* record = Menu::live(menu);
        return record && findCommand(*record, command, index, match);
    }
    // Held while searching: the bar's list is not changed by a search, but stays valid anyway.
    auto menus = MenuBar::the().menus();
    for (const Owned<MenuRef>& each : menus) {
        if (findCommand(*each.get(), command, index, match)) return true;
    }
    return false;
}

OSStatus sendMenuCommand(Menu& menu, MenuItemIndex index, UInt32 kind) {
    HICommand command{};
    command.attributes = kHICommandFromMenu;
    command.commandID = menu.item(index)->command;
    command.menu.menuRef = &menu;
    command.menu.menuItemIndex = index;
    Owned<EventRef> event(Event::create(kEventClassCommand, kind, 0, kEventAttributeNone));
    event.get()->parameters().set(kEventParamDirectObject, typeHICommand, sizeof command, &command);
    OSStatus status = Dispatcher::send(*event.get(), menu, kEventTargetDontPropagate);
    if (status != eventNotHandledErr) return status;
    return Dispatcher::send(*event.get(), UserFocus::the());
}

}  // namespace

OSStatus chooseMenuItem(MenuRef menu, MenuItemIndex index) {
    auto found = findMenuItem(menu, index);
    if (!found.item) return found.status;
    // Kept alive while handlers run: one of them may release the menu.
    auto held = Owned<MenuRef>::retained(menu);
    if (!menu->enabled() || !found.item->enabled || found.item->isSeparator()) {
        return eventNotHandledErr;
    }
    return sendMenuCommand(*menu, index, kEventCommandProcess);
}

OSStatus updateMenuCommandStatus(MenuRef menu) {
    Menu* record = Menu::live(menu);
    if (!record) return missingMenuStatus(menu);
    auto held = Owned<MenuRef>::retained(menu);
    record->setEnablingInvalid(false);
    // Counted again on each step: a handler may add or delete items.
    for (MenuItemIndex index = 1; index <= record->count(); ++index) {
        if (record->item(index)->command != 0) {
            sendMenuCommand(*record, index, kEventCommandUpdateStatus);
        }
    }
    return noErr;
}

void updateInvalidMenuEnabling() {
    auto menus = MenuBar::the().menus();
    for (const Owned<MenuRef>& each : menus) {
        if (each.get()->enablingInvalid()) updateMenuCommandStatus(each.get());
    }
}

}  // namespace qvplat

OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID) {
    auto found = qvplat::findMenuItem(menu, item);
    if (found.item) found.item->command = commandID;
    return found.status;
}

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* outCommandID) {
    if (!outCommandID) return paramErr;
    auto found = qvplat::findMenuItem(menu, item);
    if (found.item) *outCommandID = found.item->command;
    return found.status;
}

OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index,
                                     MenuRef* outMenu, MenuItemIndex* outIndex) {
    qvplat::CommandMatch match;
    if (!qvplat::findCommandIn(menu, commandID, index, match)) return menuItemNotFoundErr;
    if (outMenu) *outMenu = match.menu;
    if (outIndex) *outIndex = match.index;
    return noErr;
}

void EnableMenuCommand(MenuRef menu, MenuCommand commandID) {
    qvplat::CommandMatch match;
    if (qvplat::findCommandIn(menu, commandID, 1, match)) EnableMenuItem(match.menu, match.index);
}

void DisableMenuCommand(MenuRef menu, MenuCommand commandID) {
    qvplat::CommandMatch match;
    if (qvplat::findCommandIn(menu, commandID, 1, match)) DisableMenuItem(match.menu, match.index);
}

OSStatus InvalidateMenuEnabling(MenuRef menu) {
    if (menu) {
        qvplat::Menu* record = qvplat::Menu::live(menu);
        if (!record) return menuInvalidErr;
        record->setEnablingInvalid(true);
        return noErr;
    }
    for (const auto& each : qvplat::MenuBar::the().menus()) each.get()->setEnablingInvalid(true);
    return noErr;
}
