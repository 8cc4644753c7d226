#pragma once
// How a toolbar in a window looks: its band under the title bar, in the title bar's greys with a
// hairline below; each item's picture (its image, or its icon) and label where the layout put them,
// the label greyed while the item is disabled or its label is, the picture faded while the item is
// disabled, and a shade behind both while the item is pressed; separators as a dotted line, spaces
// as nothing in a toolbar and as a dotted outline (with arrows for the flexible one) over their
// names in the customization sheet's palette; the customize item as a painter's palette; the
// overflow button as a double chevron; the sheet's default set as a panel with the default
// items in a row. An item's own view draws itself. Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HITheme.h"
#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class ToolbarItem;
class View;

void drawToolbarBand(const View& toolbarView, CGContextRef context);
void drawToolbarItem(const ToolbarItem& item, const View& itemView, CGContextRef context);
void drawOverflowButton(const View& button, CGContextRef context);
// The button at the right end of a title bar that shows and hides the toolbar: a small pill,
// darker while pressed, faded while disabled or while the window is inactive.
void drawToolbarButton(const HIRect& bounds, ThemeDrawState state, ThemeDrawState windowState,
                       CGContextRef context);
void drawDefaultSet(const View& defaultSet, const std::vector<Owned<HIToolbarItemRef>>& items,
                    CGContextRef context);

}  // namespace qvplat
