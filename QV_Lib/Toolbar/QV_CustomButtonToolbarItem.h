#pragma once
// A toolbar item whose own view is an image button (QV_CustomButton), 46 by 25 whatever its
// pictures: a subclass of the platform's toolbar item registered as
// "com.orvel.quenvar.custombuttontoolbaritem" on first use. It loads the button's pictures
// NORMAL<name>_ICN.png, PUSH<name>_ICN.png and DISABLE<name>_ICN.png from the main bundle when
// the toolbar makes its view, and sends its command when the button is clicked or the toolbar
// chooses the item (in the label-only mode, or from the overflow menu).

#include "Platform/HIToolbox/HIToolbar.h"

extern const CFStringRef kQVCustomButtonToolbarItemClassID;

void RegisterCustomToolbarCustomButtonItemClass();
// `unused` is accepted and not used: the item is made with no attributes. The label, help text
// and a command other than 0 are set when given; null when the item cannot be made. The caller
// owns it.
HIToolbarItemRef CreateCustomButtonToolbarItem(CFStringRef identifier, UInt32 unused,
                                               CFStringRef pictureName, CFStringRef label,
                                               CFStringRef helpText, UInt32 commandID);
OSStatus CustomToolbarCustomButtonItemHandler(EventHandlerCallRef callRef, EventRef event,
                                              void* userData);
