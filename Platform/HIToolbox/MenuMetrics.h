#pragma once
// Sizes of menus and menu titles from their texts, measured in the font they are drawn in
// (the theme's system font). Private to Platform/.

#include "Platform/HIToolbox/MenuItem.h"

namespace qvplat {

inline constexpr SInt16 kMenuItemHeight = 19;
inline constexpr SInt16 kMenuSeparatorHeight = 12;

SInt16 textWidth(CFStringRef text);
// The width an item needs: mark column, text, and room for its command key or submenu arrow;
// hidden items need none.
SInt16 itemWidth(const MenuItem& item);
SInt16 itemHeight(const MenuItem& item);
// The width a menu's title takes in the menu bar.
SInt16 titleWidth(CFStringRef title);

}  // namespace qvplat
