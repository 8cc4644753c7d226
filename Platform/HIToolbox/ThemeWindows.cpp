// The theme's window frames: the title bar, its close, collapse and zoom widgets, and the grow
// box.

#include <algorithm>

#include "Platform/HIToolbox/ThemeDrawing.h"
#include "Platform/HIToolbox/TitleBarLayout.h"

namespace qvplat {
namespace {

constexpr CGFloat kGrowBoxSize = 15;
constexpr CGFloat kSmallGrowBoxSize = 11;

HIRect titleBar(const HIRect& content, CGFloat height) {
    return CGRectMake(content.origin.x, content.origin.y - height, content.size.width, height);
}

bool hasWidget(ThemeWindowAttributes attributes, ThemeTitleBarWidget widget) {
    switch (widget) {
        case kThemeWidgetCloseBox:
            return attributes & kThemeWindowHasCloseBox;
        case kThemeWidgetCollapseBox:
            return attributes & kThemeWindowHasCollapseBox;
        default:
            return attributes & kThemeWindowHasFullZoom;
    }
}

// How many of the widgets before it, from the left, the window has.
int placeOf(ThemeTitleBarWidget widget, ThemeWindowAttributes attributes) {
    constexpr ThemeTitleBarWidget kOrder[] = {kThemeWidgetCloseBox, kThemeWidgetCollapseBox,
                                              kThemeWidgetZoomBox};
    int place = 0;
    for (ThemeTitleBarWidget before : kOrder) {
        if (before == widget) break;
        if (hasWidget(attributes, before)) ++place;
    }
    return place;
}

void strokeGlyph(CGContextRef context, const HIRect& box, ThemeTitleBarWidget widget) {
    // Drawn on a grid of 14 points, scaled to the widget.
    const CGFloat s = box.size.width / 14;
    const CGFloat x = box.origin.x;
    const CGFloat y = box.origin.y;
    auto line = [&](CGFloat x0, CGFloat y0, CGFloat x1, CGFloat y1) {
        CGContextMoveToPoint(context, x + x0 * s, y + y0 * s);
        CGContextAddLineToPoint(context, x + x1 * s, y + y1 * s);
    };
    switch (widget) {
        case kThemeWidgetCloseBox:
            line(4.5f, 4.5f, 9.5f, 9.5f);
            line(9.5f, 4.5f, 4.5f, 9.5f);
            break;
        case kThemeWidgetCollapseBox:
            line(4, 7, 10, 7);
            break;
        default:
            line(4, 7, 10, 7);
            line(7, 4, 7, 10);
            break;
    }
    CGContextSetLineWidth(context, 1.5f * s);
    CGContextSetLineCap(context, kCGLineCapRound);
    CGContextStrokePath(context);
}

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSStatus HIThemeDrawWindowFrame(const HIRect* inContRect, const HIThemeWindowDrawInfo* inDrawInfo,
                                CGContextRef inContext, HIThemeOrientation inOrientation,
                                HIRect* outTitleRect) {
    if (!canDraw(inContRect, inDrawInfo, inContext, inOrientation)) {
        return paramErr;
    }
    const HIRect bar = titleBar(*inContRect, std::max(0.0f, inDrawInfo->titleHeight));
    const int widgets = placeOf(kThemeWidgetZoomBox, inDrawInfo->attributes) +
                        hasWidget(inDrawInfo->attributes, kThemeWidgetZoomBox);
    const CGFloat inset = titleTextInset(widgets, bar.size.height);
    HIRect title = CGRectInset(bar, std::min<CGFloat>(inset, bar.size.width / 2), 0);
    if (CGRectIsNull(title)) title = CGRectMake(midX(bar), bar.origin.y, 0, bar.size.height);
    if (bar.size.height > 0) {
        ThemeScope scope(inContext, inOrientation, bar);
        const bool active = inDrawInfo->state != kThemeStateInactive;
        setFill(inContext, active ? themeGrey(230) : themeGrey(243));
        CGContextFillRect(inContext, bar);
        setFill(inContext, themeGrey(255, active ? 0.7f : 0.5f));
        CGContextFillRect(inContext, CGRectMake(bar.origin.x, bar.origin.y, bar.size.width, 1));
        setFill(inContext, active ? themeGrey(182) : themeGrey(208));
        CGContextFillRect(inContext, CGRectMake(bar.origin.x, maxY(bar) - 1, bar.size.width, 1));
        if (outTitleRect) *outTitleRect = scope.answer(title);
    } else if (outTitleRect) {
        *outTitleRect = title;
    }
    return noErr;
}

OSStatus HIThemeDrawTitleBarWidget(const HIRect* inContRect,
                                   const HIThemeWindowWidgetDrawInfo* inDrawInfo,
                                   CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inContRect, inDrawInfo, inContext, inOrientation)) {
        return paramErr;
    }
    const ThemeTitleBarWidget widget = inDrawInfo->widgetType;
    if (widget != kThemeWidgetCloseBox && widget != kThemeWidgetCollapseBox &&
        widget != kThemeWidgetZoomBox) {
        return paramErr;
    }
    const HIRect bar = titleBar(*inContRect, inDrawInfo->titleHeight);
    HIRect box = titleBarWidgetFrame(placeOf(widget, inDrawInfo->attributes), bar.size.height);
    box.origin.x += bar.origin.x;
    box.origin.y += bar.origin.y;
    ThemeLook look = themeLook(inDrawInfo->widgetState);
    if (inDrawInfo->windowState == kThemeStateInactive && look != ThemeLook::Disabled) {
        look = ThemeLook::Inactive;
    }
    const ControlColors colors = controlColors(look);
    ThemeScope scope(inContext, inOrientation, box);
    paintPanel(inContext, box, 3, colors.face, colors.border);
    setStroke(inContext, colors.mark);
    strokeGlyph(inContext, box, widget);
    return noErr;
}

OSStatus HIThemeDrawGrowBox(const HIPoint* inOrigin, const HIThemeGrowBoxDrawInfo* inDrawInfo,
                            CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inOrigin, inDrawInfo, inContext, inOrientation)) {
        return paramErr;
    }
    if (inDrawInfo->kind == kHIThemeGrowBoxKindNone) return noErr;
    const CGFloat side =
        inDrawInfo->size == kHIThemeGrowBoxSizeSmall ? kSmallGrowBoxSize : kGrowBoxSize;
    const bool left = inDrawInfo->direction & kThemeGrowLeft;
    const bool up = inDrawInfo->direction & kThemeGrowUp;
    const HIRect box = CGRectMake(left ? inOrigin->x : inOrigin->x - side,
                                  up ? inOrigin->y : inOrigin->y - side, side, side);
    ThemeScope scope(inContext, inOrientation, box);
    // The grip's lines run towards the corner the box sits in: mirrored for a window that
    // grows left or up.
    CGContextTranslateCTM(inContext, midX(box), midY(box));
    CGContextScaleCTM(inContext, left ? -1 : 1, up ? -1 : 1);
    CGContextTranslateCTM(inContext, -midX(box), -midY(box));
    const bool active = inDrawInfo->state != kThemeStateInactive;
    const ThemeColor grip = active ? themeGrey(150) : themeGrey(200);
    const CGFloat right = maxX(box) - 2;
    const CGFloat bottom = maxY(box) - 2;
    setStroke(inContext, grip);
    CGContextSetLineWidth(inContext, 1);
    for (CGFloat reach = 4; reach < side; reach += 4) {
        CGContextMoveToPoint(inContext, right - reach + 0.5f, bottom + 0.5f);
        CGContextAddLineToPoint(inContext, right + 0.5f, bottom - reach + 0.5f);
    }
    CGContextStrokePath(inContext);
    return noErr;
}
