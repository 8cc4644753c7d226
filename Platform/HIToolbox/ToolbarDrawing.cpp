#include "Platform/HIToolbox/ToolbarDrawing.h"

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/StandardToolbarItems.h"
#include "Platform/HIToolbox/ThemeDrawing.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/ToolbarView.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr ThemeColor kPressedShade = themeGrey(0, 0.16f);
constexpr CGFloat kDisabledAlpha = 0.4f;
constexpr CGFloat kDotSpacing = 3;

bool pressed(const View& view) { return view.hilite() == kToolbarItemPart; }

HIToolbarDisplayMode modeOf(const ToolbarItem& item) {
    return item.toolbar ? item.toolbar->displayMode() : kHIToolbarDisplayModeIconAndLabel;
}

ThemeFontID labelFont(const ToolbarItem& item) {
    const bool small = item.toolbar && item.toolbar->displaySize() == kHIToolbarDisplaySizeSmall;
    return small ? kThemeSmallSystemFont : kThemeViewsFont;
}

void drawSeparator(const View& view, CGContextRef context) {
    const HIRect bounds = view.bounds();
    setFill(context, themeGrey(view.isActive() ? 140 : 190));
    const CGFloat x = static_cast<CGFloat>(static_cast<int>(midX(bounds)));
    for (CGFloat y = bounds.origin.y + 4; y + 1 <= maxY(bounds) - 4; y += kDotSpacing) {
        CGContextFillRect(context, CGRectMake(x, y, 1, 1));
    }
}

void drawPicture(const ToolbarItem& item, const View& view, CGContextRef context) {
    if (!item.image() || item.contentFrame.size.height <= 0) return;
    CGContextSaveGState(context);
    if (!item.isEnabled() || !view.isActive()) CGContextSetAlpha(context, kDisabledAlpha);
    HIViewDrawCGImage(context, &item.contentFrame, item.image());
    CGContextRestoreGState(context);
}

void drawLabel(const ToolbarItem& item, const View& view, CGContextRef context) {
    if (!item.label() || modeOf(item) == kHIToolbarDisplayModeIconOnly) return;
    const bool greyed =
        !item.isEnabled() || !view.isActive() || (item.attributes() & kHIToolbarItemLabelDisabled);
    const ThemeColor color = greyed ? themeGrey(160) : pressed(view) ? themeGrey(0) : themeGrey(38);
    drawThemeLabel(context, item.label(), labelFont(item), item.labelFrame, teCenter, color);
}

}  // namespace

void drawToolbarBand(const View& toolbarView, CGContextRef context) {
    const HIRect bounds = toolbarView.bounds();
    const bool active = toolbarView.isActive();
    setFill(context, active ? themeGrey(230) : themeGrey(243));
    CGContextFillRect(context, bounds);
    setFill(context, active ? themeGrey(182) : themeGrey(208));
    CGContextFillRect(context, CGRectMake(bounds.origin.x, maxY(bounds) - 1, bounds.size.width, 1));
}

void drawToolbarItem(const ToolbarItem& item, const View& itemView, CGContextRef context) {
    if (item.isSeparator()) return drawSeparator(itemView, context);
    if (isToolbarSpace(item) || isFlexibleToolbarSpace(item)) return;
    if (pressed(itemView)) {
        setFill(context, kPressedShade);
        addRoundedRect(context, CGRectInset(itemView.bounds(), 1, 1), 4);
        CGContextFillPath(context);
    }
    if (!item.customView) drawPicture(item, itemView, context);
    drawLabel(item, itemView, context);
}

void drawOverflowButton(const View& button, CGContextRef context) {
    const HIRect bounds = button.bounds();
    if (pressed(button)) {
        setFill(context, kPressedShade);
        addRoundedRect(context, CGRectInset(bounds, 1, 1), 3);
        CGContextFillPath(context);
    }
    setStroke(context, themeGrey(button.isActive() ? 60 : 160));
    CGContextSetLineWidth(context, 1.5f);
    const CGFloat middle = midY(bounds);
    const CGFloat left = midX(bounds) - 4;
    for (CGFloat x : {left, left + 4}) {
        CGContextBeginPath(context);
        CGContextMoveToPoint(context, x, middle - 3.5f);
        CGContextAddLineToPoint(context, x + 3.5f, middle);
        CGContextAddLineToPoint(context, x, middle + 3.5f);
        CGContextStrokePath(context);
    }
}

}  // namespace qvplat
