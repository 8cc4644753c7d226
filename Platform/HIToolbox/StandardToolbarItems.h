#pragma once
// The items every toolbar can make by itself: the separator, the fixed and the flexible space,
// which any number of times may stand in a toolbar, and the item that starts the
// customization sheet. Private to Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class ToolbarItem;

// A new item for a standard identifier; null for any other.
Owned<HIToolbarItemRef> makeStandardToolbarItem(CFStringRef identifier);

// Whether the item is the fixed space or the flexible space, which the layout gives its room.
bool isToolbarSpace(const ToolbarItem& item);
bool isFlexibleToolbarSpace(const ToolbarItem& item);
bool isToolbarCustomizeItem(const ToolbarItem& item);

// What a palette entry shows under the item: the separator's and the spaces' names, which show
// no label in a toolbar, else the item's own label.
CFStringRef paletteLabel(const ToolbarItem& item);

}  // namespace qvplat
