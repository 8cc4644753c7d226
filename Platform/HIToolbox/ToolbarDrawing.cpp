#include "Platform/HIToolbox/ToolbarDrawing.h"

#include <cmath>

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/IconDrawer.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/HIToolbox/StandardToolbarItems.h"
#include "Platform/HIToolbox/ThemeDrawing.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/ToolbarLayout.h"
#include "Platform/HIToolbox/ToolbarView.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr ThemeColor kPressedShade = themeGrey(0, 0.16f);
constexpr CGFloat kDisabledAlpha = 0.4f;
constexpr CGFloat kDotSpacing = 3;

bool pressed(const View& view) { return view.hilite() == kToolbarItemPart; }

bool isSpace(const ToolbarItem& item) {
    return isToolbarSpace(item) || isFlexibleToolbarSpace(item);
}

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

void drawOutline(const HIRect& rect, CGContextRef context) {
    setFill(context, themeGrey(150));
    for (CGFloat x = rect.origin.x; x + 1 <= maxX(rect); x += kDotSpacing) {
        CGContextFillRect(context, CGRectMake(x, rect.origin.y, 1, 1));
        CGContextFillRect(context, CGRectMake(x, maxY(rect) - 1, 1, 1));
    }
    for (CGFloat y = rect.origin.y; y + 1 <= maxY(rect); y += kDotSpacing) {
        CGContextFillRect(context, CGRectMake(rect.origin.x, y, 1, 1));
        CGContextFillRect(context, CGRectMake(maxX(rect) - 1, y, 1, 1));
    }
}

// The item's image, or else its icon, which draws as images do: turned over for the view's
// context, whose y grows down.
void drawPicture(const ToolbarItem& item, const HIRect& frame, bool faded, CGContextRef context) {
    if ((!item.image() && !item.icon()) || frame.size.height <= 0) return;
    CGContextSaveGState(context);
    if (faded) CGContextSetAlpha(context, kDisabledAlpha);
    if (item.image()) {
        HIViewDrawCGImage(context, &frame, item.image());
    } else {
        CGContextTranslateCTM(context, 0, 2 * frame.origin.y + frame.size.height);
        CGContextScaleCTM(context, 1, -1);
        IconDrawer::draw(context, frame, item.icon());
    }
    CGContextRestoreGState(context);
}

void drawLabel(const ToolbarItem& item, const HIRect& frame, const ThemeColor& color,
               CGContextRef context) {
    if (!item.label() || modeOf(item) == kHIToolbarDisplayModeIconOnly) return;
    drawThemeLabel(context, item.label(), labelFont(item), frame, teCenter, color);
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
    if (isSpace(item)) {
        // In the palette, which no toolbar holds, a space is shown so it can be dragged.
        if (!item.toolbar) drawOutline(item.contentFrame, context);
        return;
    }
    if (pressed(itemView)) {
        setFill(context, kPressedShade);
        addRoundedRect(context, CGRectInset(itemView.bounds(), 1, 1), 4);
        CGContextFillPath(context);
    }
    const bool greyed = !item.isEnabled() || !itemView.isActive();
    if (!item.customView) drawPicture(item, item.contentFrame, greyed, context);
    ThemeColor color = pressed(itemView) ? themeGrey(0) : themeGrey(38);
    if (greyed || (item.attributes() & kHIToolbarItemLabelDisabled)) color = themeGrey(160);
    drawLabel(item, item.labelFrame, color, context);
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

void drawToolbarButton(const HIRect& bounds, ThemeDrawState state, ThemeDrawState windowState,
                       CGContextRef context) {
    const bool faded = state == kThemeStateUnavailable || windowState == kThemeStateInactive;
    const ThemeColor face = state == kThemeStatePressed ? themeGrey(190) : themeGrey(252);
    const ThemeColor border = faded ? themeGrey(190) : themeGrey(120);
    const HIRect pill = CGRectInset(bounds, 0, std::floor(bounds.size.height / 4));
    paintPanel(context, pill, pill.size.height / 2, face, border);
}

// The items placed as a toolbar as wide as the panel would place them, without their own views.
void drawDefaultSet(const View& defaultSet, const std::vector<Owned<HIToolbarItemRef>>& items,
                    CGContextRef context) {
    const HIRect bounds = defaultSet.bounds();
    paintPanel(context, bounds, 4, themeGrey(236), themeGrey(190));
    const ToolbarMetrics metrics = ToolbarMetrics::of(kHIToolbarDisplaySizeNormal);
    std::vector<ToolbarItemNeeds> needs;
    for (const Owned<HIToolbarItemRef>& item : items) {
        needs.push_back(
            ToolbarItemNeeds{.minimum = {metrics.iconSize, metrics.iconSize},
                             .maximum = {metrics.iconSize, metrics.iconSize},
                             .labelWidth = static_cast<CGFloat>(textWidth(item.get()->label()))});
    }
    const ToolbarPlacement placement = placeToolbarItems(
        needs, bounds.size.width, kHIToolbarDisplayModeIconAndLabel, kHIToolbarDisplaySizeNormal);
    const CGFloat top = (bounds.size.height - placement.height) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ToolbarItemPlace& place = placement.items[i];
        const ToolbarItem& item = *items[i].get();
        if (place.overflowed || item.isSeparator() || isSpace(item)) continue;
        auto inPanel = [&](HIRect rect) {
            rect.origin.x += place.frame.origin.x;
            rect.origin.y += place.frame.origin.y + top;
            return rect;
        };
        drawPicture(item, inPanel(place.content), !item.isEnabled(), context);
        drawLabel(item, inPanel(place.label), item.isEnabled() ? themeGrey(38) : themeGrey(160),
                  context);
    }
}

}  // namespace qvplat
