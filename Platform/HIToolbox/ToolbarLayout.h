#pragma once
// Where a toolbar's items go across its width. Each item is as wide as the larger of its picture
// (or its own view, or its space) and its label, with a little room on either side; the row
// is as high as the tallest item, and never lower than a plain item in the display mode and
// size. Items that would pass the right edge, from the first one that does not fit, go to the
// overflow menu, whose button then takes the right end of the row. Width left over goes in
// equal shares to the items that stretch (flexible spaces, and views whose largest width is
// above their smallest), each up to its largest width. Private to Platform/.

#include <optional>
#include <vector>

#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

// The sizes of the display size: a plain item's picture is a square of the icon size.
struct ToolbarMetrics {
    CGFloat iconSize;
    CGFloat labelHeight;

    static ToolbarMetrics of(HIToolbarDisplaySize size);
};

// What one item needs: its picture's (or view's) smallest and largest size, and its label's
// width; an item without a label has 0.
struct ToolbarItemNeeds {
    HISize minimum;
    HISize maximum;
    CGFloat labelWidth;
};

// In the toolbar view's coordinates, and the picture and label frames in the item's own.
struct ToolbarItemPlace {
    HIRect frame;
    HIRect content;
    HIRect label;
    bool overflowed;
};

struct ToolbarPlacement {
    std::vector<ToolbarItemPlace> items;
    CGFloat height;
    std::optional<HIRect> overflowButton;
};

// In the label-only mode pictures are not shown, in the icon-only mode labels are not.
ToolbarPlacement placeToolbarItems(const std::vector<ToolbarItemNeeds>& needs, CGFloat width,
                                   HIToolbarDisplayMode mode, HIToolbarDisplaySize size);

}  // namespace qvplat
