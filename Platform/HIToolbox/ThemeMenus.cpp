// The theme's menus: the menu bar and its titles, and a menu's background, items and
// separators.

#include <algorithm>
#include <cmath>

#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {
namespace {

constexpr CGFloat kTitlePadding = 9;
constexpr CGFloat kSubmenuArrowColumn = 16;

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSStatus HIThemeDrawMenuBarBackground(const HIRect* inBounds,
                                      const HIThemeMenuBarDrawInfo* inDrawInfo,
                                      CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inBounds, inDrawInfo, inContext, inOrientation)) return paramErr;
    ThemeScope scope(inContext, inOrientation, *inBounds);
    setFill(inContext, themeGrey(246));
    CGContextFillRect(inContext, *inBounds);
    setFill(inContext, themeGrey(198));
    CGContextFillRect(inContext,
                      CGRectMake(inBounds->origin.x, maxY(*inBounds) - 1, inBounds->size.width, 1));
    return noErr;
}

OSStatus HIThemeDrawMenuTitle(const HIRect* inMenuBarRect, const HIRect* inTitleRect,
                              const HIThemeMenuTitleDrawInfo* inDrawInfo, CGContextRef inContext,
                              HIThemeOrientation inOrientation, HIRect* outLabelRect) {
    if (!inMenuBarRect || !canDraw(inTitleRect, inDrawInfo, inContext, inOrientation)) {
        return paramErr;
    }
    ThemeScope scope(inContext, inOrientation, *inMenuBarRect);
    if (inDrawInfo->state == kThemeMenuSelected) {
        setFill(inContext, kThemeBlue);
        // The bar's bottom line stays under the highlight.
        CGContextFillRect(inContext,
                          CGRectMake(inTitleRect->origin.x, inMenuBarRect->origin.y,
                                     inTitleRect->size.width, inMenuBarRect->size.height - 1));
    }
    if (outLabelRect) {
        HIRect label = CGRectInset(*inTitleRect, kTitlePadding, 0);
        if (CGRectIsNull(label)) label = *inTitleRect;
        *outLabelRect = scope.answer(label);
    }
    return noErr;
}

OSStatus HIThemeDrawMenuBackground(const HIRect* inMenuRect,
                                   const HIThemeMenuDrawInfo* inMenuDrawInfo,
                                   CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inMenuRect, inMenuDrawInfo, inContext, inOrientation)) return paramErr;
    ThemeScope scope(inContext, inOrientation, *inMenuRect);
    paintPanel(inContext, *inMenuRect, 0, themeGrey(255), themeGrey(180));
    return noErr;
}

OSStatus HIThemeDrawMenuItem(const HIRect* inMenuRect, const HIRect* inItemRect,
                             const HIThemeMenuItemDrawInfo* inDrawInfo, CGContextRef inContext,
                             HIThemeOrientation inOrientation, HIRect* outContentRect) {
    if (!inMenuRect || !canDraw(inItemRect, inDrawInfo, inContext, inOrientation)) return paramErr;
    ThemeScope scope(inContext, inOrientation, *inMenuRect);
    const bool selected = inDrawInfo->state == kThemeMenuSelected;
    if (selected) {
        setFill(inContext, kThemeBlue);
        CGContextFillRect(inContext, *inItemRect);
    }
    HIRect content = *inItemRect;
    if (inDrawInfo->itemType == kThemeMenuItemHierarchical) {
        content.size.width = std::max<CGFloat>(0, content.size.width - kSubmenuArrowColumn);
        const HIRect column = CGRectMake(maxX(content), inItemRect->origin.y, kSubmenuArrowColumn,
                                         inItemRect->size.height);
        const ThemeColor arrow = selected                                  ? themeGrey(255)
                                 : inDrawInfo->state == kThemeMenuDisabled ? themeGrey(186)
                                                                           : themeGrey(70);
        fillArrow(inContext, column, ArrowDirection::Right, arrow);
    }
    if (outContentRect) *outContentRect = scope.answer(content);
    return noErr;
}

OSStatus HIThemeDrawMenuSeparator(const HIRect* inMenuRect, const HIRect* inItemRect,
                                  const HIThemeMenuItemDrawInfo* inDrawInfo, CGContextRef inContext,
                                  HIThemeOrientation inOrientation) {
    if (!inMenuRect || !canDraw(inItemRect, inDrawInfo, inContext, inOrientation)) return paramErr;
    ThemeScope scope(inContext, inOrientation, *inMenuRect);
    setFill(inContext, themeGrey(224));
    CGContextFillRect(inContext, CGRectMake(inItemRect->origin.x + 1, std::floor(midY(*inItemRect)),
                                            inItemRect->size.width - 2, 1));
    return noErr;
}
