#pragma once
// What the window server does with menus and commands: choosing an item sends its command,
// and opening a menu first asks for the status of each item's command. Private to Platform/.

#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

// Sends kEventCommandProcess with the item's HICommand (from a menu, with the menu and item
// index) to the menu's own handlers, then, when they leave it, to the user focus, which falls
// back to the application. Nothing is sent for a disabled item, a separator, or an item of a
// disabled menu: those answer eventNotHandledErr. Answers the handler's status.
OSStatus chooseMenuItem(MenuRef menu, MenuItemIndex index);

// Sends kEventCommandUpdateStatus, along the same way, for each item that has a command, so
// handlers can enable, disable or rename it before the menu opens; clears the menu's request
// for an update.
OSStatus updateMenuCommandStatus(MenuRef menu);

// Updates the command status of every menu of the bar whose enabling was invalidated.
void updateInvalidMenuEnabling();

}  // namespace qvplat
