#pragma once
// Where the parts of a title bar stand: the close, collapse and zoom widgets from the left,
// each of those the window has in the next place, and the toolbar button at the right end,
// each as tall as the bar allows up to 14 points; and the title, kept as far from both ends of
// the bar as the widgets reach, so that it stays centred on the window. The window's root view
// puts its buttons there, its title region is there, and the theme draws them there. Private
// to Platform/.

#include <algorithm>
#include <cmath>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

inline constexpr CGFloat kTitleBarWidgetGap = 7;
inline constexpr CGFloat kFirstTitleBarWidgetLeft = 8;

inline CGFloat titleBarWidgetSize(CGFloat titleBarHeight) {
    return std::clamp<CGFloat>(titleBarHeight - 4, 0, 14);
}

// The widget in `place` (0 for the first), in the coordinates of the title bar's top-left.
inline HIRect titleBarWidgetFrame(int place, CGFloat titleBarHeight) {
    const CGFloat size = titleBarWidgetSize(titleBarHeight);
    return CGRectMake(kFirstTitleBarWidgetLeft + place * (size + kTitleBarWidgetGap),
                      std::floor((titleBarHeight - size) / 2), size, size);
}

// The toolbar button at the right end of a bar `barWidth` wide.
inline HIRect titleBarToolbarButtonFrame(CGFloat barWidth, CGFloat titleBarHeight) {
    const CGFloat size = titleBarWidgetSize(titleBarHeight);
    return CGRectMake(barWidth - kFirstTitleBarWidgetLeft - size,
                      std::floor((titleBarHeight - size) / 2), size, size);
}

// How far the title keeps from each end of a bar with that many widgets.
inline SInt16 titleTextInset(int widgets, CGFloat titleBarHeight) {
    if (widgets == 0) return static_cast<SInt16>(kFirstTitleBarWidgetLeft);
    const HIRect last = titleBarWidgetFrame(widgets - 1, titleBarHeight);
    return static_cast<SInt16>(
        std::ceil(last.origin.x + last.size.width + kFirstTitleBarWidgetLeft));
}

}  // namespace qvplat
