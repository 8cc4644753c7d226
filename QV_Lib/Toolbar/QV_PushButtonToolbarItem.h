#pragma once
// A toolbar item whose own view is a push button titled "Push!", always 80 by 20 whatever its
// label: a subclass of the platform's toolbar item registered as
// "com.orvel.quenvar.pushbuttontoolbaritem" on first use.

#include "Platform/HIToolbox/HIToolbar.h"

extern const CFStringRef kQVPushButtonToolbarItemClassID;

// The label, help text and a command other than 0 are set when given; null when the item
// cannot be made. The caller owns it.
HIToolbarItemRef CreatePushButtonToolbarItem(CFStringRef identifier, CFStringRef label,
                                             CFStringRef helpText, MenuCommand commandID);
