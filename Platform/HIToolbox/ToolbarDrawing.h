#pragma once
// How a toolbar in a window looks: its band under the title bar, in the title bar's greys with a
// hairline below; each item's picture and label where the layout put them, the label greyed
// while the item is disabled or its label is, the picture faded while the item is disabled,
// and a shade behind both while the item is pressed; separators as a dotted line, spaces as
// nothing; the overflow button as a double chevron. An item's own view draws itself. Private
// to Platform/.

#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class ToolbarItem;
class View;

void drawToolbarBand(const View& toolbarView, CGContextRef context);
void drawToolbarItem(const ToolbarItem& item, const View& itemView, CGContextRef context);
void drawOverflowButton(const View& button, CGContextRef context);

}  // namespace qvplat
