#pragma once
// The views that show toolbar items: one view of kind 'tbiv' per item, in a toolbar's view or in
// the palette of its customization sheet. A shown item's view is pressed whole, highlighted
// while the mouse holds it, and a release on it chooses the item (kEventToolbarItemPerformAction);
// separators, spaces and disabled items take no presses. Private to Platform/.

#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class ToolbarItem;
class View;

inline constexpr OSType kControlKindToolbar = 'tbar';
inline constexpr OSType kControlKindToolbarItemView = 'tbiv';
// The button at the right end of a toolbar whose items do not all fit.
inline constexpr OSType kControlKindToolbarOverflowButton = 'tbov';
// The part an item's view is pressed in.
inline constexpr ControlPartCode kToolbarItemPart = 1;

// A new visible view showing the item; the caller owns it.
View* makeToolbarItemView(ToolbarItem& item);
// The item a view of kind 'tbiv' shows; null for any other view.
ToolbarItem* toolbarItemOf(const View& view);

}  // namespace qvplat
