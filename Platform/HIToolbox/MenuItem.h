#pragma once
// One item of a menu. Private to Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

struct MenuItem {
    Owned<CFStringRef> text;
    MenuCommand command = 0;
    // Every attribute but kMenuItemAttrDisabled, which `enabled` stands for.
    MenuItemAttributes attributes = 0;
    bool enabled = true;
    CharParameter mark = noMark;
    CharParameter commandKey = 0;
    Style style = 0;
    short icon = 0;
    Owned<MenuRef> submenu;

    bool isSeparator() const { return attributes & kMenuItemAttrSeparator; }
};

}  // namespace qvplat
