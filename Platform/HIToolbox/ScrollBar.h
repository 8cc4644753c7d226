#pragma once
// Where a scroll bar's parts lie, for its hit testing and for whoever draws it: lengths along
// the bar from its start (its top, or its left when it is wider than high). Private to
// Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class View;

struct ScrollBarLayout {
    // Empty for a view that is no scroll bar.
    static ScrollBarLayout of(View& view);

    bool vertical = true;
    CGFloat length = 0;
    CGFloat arrow = 0;  // each arrow's length; 0 without arrows
    CGFloat thumbStart = 0;
    CGFloat thumb = 0;  // 0: no thumb, when the range is empty

    // How far the thumb moves from the minimum to the maximum.
    CGFloat travel() const { return length - 2 * arrow - thumb; }
};

}  // namespace qvplat
