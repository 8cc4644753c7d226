#pragma once
// Icons belong to the icon manager (Media), which stands beside the toolbox rather than below
// it; the toolbox draws the icons it holds (a toolbar item's picture) through the drawer that
// the icon manager gives here when it makes its first icon, so no icon exists before there is
// one. Private to Platform/.

#include "Platform/Graphics/CoreGraphics.h"

namespace qvplat {

class Icon;

class IconDrawer {
public:
    // Draws the icon into the rectangle of the context's user space, its top row towards
    // greater y, as images are.
    using Drawer = OSStatus (*)(CGContextRef context, const CGRect& rect, Icon* icon);
    static void set(Drawer drawer);
    // paramErr while no drawer is set.
    static OSStatus draw(CGContextRef context, const CGRect& rect, Icon* icon);
};

}  // namespace qvplat
