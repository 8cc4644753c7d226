#include "QV_Lib/Toolbar/QV_IconToolbarItem.h"

HIToolbarItemRef CreateIconToolbarItem(CFStringRef identifier, OptionBits attributes, IconRef icon,
                                       CFStringRef label, CFStringRef helpText,
                                       MenuCommand commandID) {
    HIToolbarItemRef item = nullptr;
    if (HIToolbarItemCreate(identifier, attributes, &item) != noErr) return nullptr;
    HIToolbarItemSetIconRef(item, icon);
    HIToolbarItemSetLabel(item, label);
    HIToolbarItemSetHelpText(item, helpText, nullptr);
    HIToolbarItemSetCommandID(item, commandID);
    return item;
}
