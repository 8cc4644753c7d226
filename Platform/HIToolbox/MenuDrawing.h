#pragma once
// The menu manager's standard drawing, through the theme: a title of the menu bar, selected
// while its menu is open, and an open menu with its items stacked from the top at their
// heights (MenuMetrics): marks in the left column, texts, command keys at the right and the
// arrows of submenus; separators as lines; hidden items not at all. Items of a disabled menu
// are disabled. Private to Platform/.

#include "Platform/HIToolbox/HITheme.h"

namespace qvplat {

class Menu;

void drawMenuTitle(CGContextRef context, const HIRect& bar, const Menu& menu, const HIRect& title,
                   bool selected);
// The item `selected` (0 for none) is the one under the mouse; a disabled one is not shown so.
void drawMenu(CGContextRef context, const Menu& menu, const HIRect& bounds, MenuItemIndex selected);

}  // namespace qvplat
