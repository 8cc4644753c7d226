#pragma once
// A plain toolbar item that shows an icon.

#include "Platform/HIToolbox/HIToolbar.h"

// The item with the icon, label, help text (no extended help) and command set; null when it
// cannot be made. The caller owns it.
HIToolbarItemRef CreateIconToolbarItem(CFStringRef identifier, OptionBits attributes, IconRef icon,
                                       CFStringRef label, CFStringRef helpText,
                                       MenuCommand commandID);
