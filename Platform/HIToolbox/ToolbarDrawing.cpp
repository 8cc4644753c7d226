#include "Platform/HIToolbox/ToolbarDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// A dotted upright line down the middle of the span.
void drawSeparator(const HIRect& span, bool active, CGContextRef context) {
    setFill(context, themeGrey(active ? 140 : 190));
    const CGFloat x = static_cast<CGFloat>(static_cast<int>(midX(span)));
    for (CGFloat y = span.origin.y + 4; y + 1 <= maxY(span) - 4; y += kDotSpacing) {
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

// The flexible space's outline holds a line with an arrow head at each end: it stretches.
void drawStretchArrows(const HIRect& rect, CGContextRef context) {
    setFill(context, themeGrey(110));
    const CGFloat middle = std::floor(midY(rect)) + 0.5f;
    const CGFloat left = rect.origin.x + 5;
    const CGFloat right = maxX(rect) - 5;
    CGContextFillRect(context, CGRectMake(left + 3, middle - 0.5f, right - left - 6, 1));
    for (const auto& [tip, base] : {std::pair{left, left + 5}, std::pair{right, right - 5}}) {
        CGContextBeginPath(context);
        CGContextMoveToPoint(context, tip, middle);
        CGContextAddLineToPoint(context, base, middle - 4);
        CGContextAddLineToPoint(context, base, middle + 4);
        CGContextClosePath(context);
        CGContextFillPath(context);
    }
}

// The customize item's picture: a painter's palette, an oval board with four daubs of colour
// and a hole for the thumb.
void drawCustomizePicture(const HIRect& frame, CGContextRef context) {
    const CGFloat side = std::min(frame.size.width, frame.size.height);
    const HIRect square = CGRectMake(midX(frame) - side / 2, midY(frame) - side / 2, side, side);
    const auto part = [&](CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
        return CGRectMake(square.origin.x + x * side, square.origin.y + y * side, w * side,
                          h * side);
    };
    CGContextBeginPath(context);
    CGContextAddEllipseInRect(context, part(0.06f, 0.16f, 0.88f, 0.68f));
    setFill(context, themeRGB(0xE9, 0xD5, 0xAE));
    CGContextFillPath(context);
    CGContextBeginPath(context);
    CGContextAddEllipseInRect(context, part(0.06f, 0.16f, 0.88f, 0.68f));
    setStroke(context, themeRGB(0x8C, 0x6A, 0x3C));
    CGContextSetLineWidth(context, 1);
    CGContextStrokePath(context);
    CGContextBeginPath(context);
    CGContextAddEllipseInRect(context, part(0.58f, 0.52f, 0.14f, 0.12f));
    setFill(context, themeGrey(230));
    CGContextFillPath(context);
    const struct {
        CGFloat x, y;
        ThemeColor colour;
    } daubs[] = {
        {0.20f, 0.40f, themeRGB(0xD9, 0x3A, 0x30)},
        {0.34f, 0.25f, themeRGB(0xF2, 0xC1, 0x2E)},
        {0.54f, 0.25f, themeRGB(0x3F, 0xA3, 0x4D)},
        {0.32f, 0.56f, kThemeBlue},
    };
    for (const auto& daub : daubs) {
        CGContextBeginPath(context);
        CGContextAddEllipseInRect(context, part(daub.x, daub.y, 0.16f, 0.14f));
        setFill(context, daub.colour);
        CGContextFillPath(context);
    }
}

// The item's image, or else its icon, which draws as images do: turned over for the view's
// context, whose y grows down.
void drawPicture(const ToolbarItem& item, const HIRect& frame, bool faded, CGContextRef context) {
    const bool customize = !item.image() && !item.icon() && isToolbarCustomizeItem(item);
    if ((!item.image() && !item.icon() && !customize) || frame.size.height <= 0) return;
    CGContextSaveGState(context);
    if (faded) CGContextSetAlpha(context, kDisabledAlpha);
    if (customize) {
        drawCustomizePicture(frame, context);
    } else if (item.image()) {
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

// In the palette, which no toolbar holds, the separator and the spaces show over their names so
// they can be dragged; in a toolbar a space is room and nothing else.
void drawToolbarItem(const ToolbarItem& item, const View& itemView, CGContextRef context) {
    const bool inPalette = !item.toolbar;
    if (item.isSeparator() || isSpace(item)) {
        if (item.isSeparator()) {
            drawSeparator(inPalette ? item.contentFrame : itemView.bounds(), itemView.isActive(),
                          context);
        } else if (inPalette) {
            drawOutline(item.contentFrame, context);
            if (isFlexibleToolbarSpace(item)) drawStretchArrows(item.contentFrame, context);
        }
        if (inPalette) {
            drawThemeLabel(context, paletteLabel(item), kThemeViewsFont, item.labelFrame, teCenter,
                           themeGrey(38));
        }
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
