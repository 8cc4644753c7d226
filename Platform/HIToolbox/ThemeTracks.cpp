// The theme's scroll bars: where their parts lie, drawing them, and which part lies under a
// point, all from one layout so that what is hit is what is drawn.

#include <algorithm>
#include <cmath>

#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {
namespace {

struct TrackLayout {
    bool horizontal = false;
    bool hasArrows = false;
    bool hasThumb = false;
    HIRect startArrow{};
    HIRect endArrow{};
    HIRect track{};
    HIRect thumb{};
    HIRect pageBefore{};
    HIRect pageAfter{};
};

bool knownTrack(const HIThemeTrackDrawInfo& info) {
    return info.kind == kThemeScrollBarMedium || info.kind == kThemeScrollBarSmall;
}

// A piece of the bar along its length, from `start` for `length` points.
HIRect along(const HIThemeTrackDrawInfo& info, bool horizontal, CGFloat start, CGFloat length) {
    const HIRect& b = info.bounds;
    return horizontal ? CGRectMake(start, b.origin.y, length, b.size.height)
                      : CGRectMake(b.origin.x, start, b.size.width, length);
}

TrackLayout layOut(const HIThemeTrackDrawInfo& info) {
    TrackLayout layout;
    layout.horizontal = info.attributes & kThemeTrackHorizontal;
    const HIRect& b = info.bounds;
    const CGFloat start = layout.horizontal ? b.origin.x : b.origin.y;
    const CGFloat length = layout.horizontal ? b.size.width : b.size.height;
    const CGFloat breadth = layout.horizontal ? b.size.height : b.size.width;

    layout.hasArrows = !(info.attributes & kThemeTrackNoScrollBarArrows);
    const CGFloat arrow = layout.hasArrows ? std::floor(std::min(breadth, length / 2)) : 0;
    layout.startArrow = along(info, layout.horizontal, start, arrow);
    layout.endArrow = along(info, layout.horizontal, start + length - arrow, arrow);
    const CGFloat trackStart = start + arrow;
    const CGFloat trackLength = std::max<CGFloat>(0, length - 2 * arrow);
    layout.track = along(info, layout.horizontal, trackStart, trackLength);

    const SInt32 range = info.max - info.min;
    layout.hasThumb = (info.attributes & kThemeTrackShowThumb) && range > 0 &&
                      info.enableState != kThemeTrackNothingToScroll &&
                      info.enableState != kThemeTrackDisabled && trackLength > 0;
    if (!layout.hasThumb) return layout;
    const double shown = std::max(SInt32{0}, info.trackInfo.scrollbar.viewsize);
    const double proportional = trackLength * shown / (shown + range);
    const CGFloat thumbLength = static_cast<CGFloat>(
        std::round(std::clamp<double>(proportional, std::min(breadth, trackLength), trackLength)));
    const double fraction =
        std::clamp(static_cast<double>(info.value - info.min) / range, 0.0, 1.0);
    const CGFloat thumbStart =
        trackStart + static_cast<CGFloat>(std::round((trackLength - thumbLength) * fraction));
    layout.thumb = along(info, layout.horizontal, thumbStart, thumbLength);
    layout.pageBefore = along(info, layout.horizontal, trackStart, thumbStart - trackStart);
    layout.pageAfter = along(info, layout.horizontal, thumbStart + thumbLength,
                             trackStart + trackLength - thumbStart - thumbLength);
    return layout;
}

ThemeLook trackLook(ThemeTrackEnableState state) {
    switch (state) {
        case kThemeTrackInactive:
            return ThemeLook::Inactive;
        case kThemeTrackDisabled:
        case kThemeTrackNothingToScroll:
            return ThemeLook::Disabled;
        default:
            return ThemeLook::Normal;
    }
}

void drawArrow(CGContextRef context, const HIRect& cell, ArrowDirection direction, ThemeLook look,
               bool pressed) {
    const ControlColors colors = controlColors(pressed ? ThemeLook::Pressed : look);
    paintPanel(context, cell, 0, colors.face, colors.border);
    fillArrow(context, cell, direction, colors.mark);
}

bool contains(const HIRect& rect, HIPoint point) {
    return point.x >= rect.origin.x && point.y >= rect.origin.y && point.x < maxX(rect) &&
           point.y < maxY(rect);
}

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSStatus HIThemeDrawTrack(const HIThemeTrackDrawInfo* inDrawInfo, const HIRect*,
                          CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!inDrawInfo || !inContext || !knownOrientation(inOrientation) || !knownTrack(*inDrawInfo)) {
        return paramErr;
    }
    const HIThemeTrackDrawInfo& info = *inDrawInfo;
    const TrackLayout layout = layOut(info);
    const ThemeLook look = trackLook(info.enableState);
    const ThemeTrackPressState pressed = info.trackInfo.scrollbar.pressState;
    ThemeScope scope(inContext, inOrientation, info.bounds);

    paintPanel(inContext, info.bounds, 0,
               look == ThemeLook::Normal ? themeGrey(240) : themeGrey(246),
               controlColors(look).border);
    if (layout.hasThumb) {
        setFill(inContext, themeGrey(0, 0.08f));
        if (pressed & kThemeLeftTrackPressed) CGContextFillRect(inContext, layout.pageBefore);
        if (pressed & kThemeRightTrackPressed) CGContextFillRect(inContext, layout.pageAfter);
        const ThemeColor thumb = (pressed & kThemeThumbPressed) ? themeGrey(140)
                                 : look == ThemeLook::Inactive  ? themeGrey(214)
                                                                : themeGrey(186);
        setFill(inContext, thumb);
        const HIRect pill =
            layout.horizontal ? CGRectInset(layout.thumb, 2, 3) : CGRectInset(layout.thumb, 3, 2);
        if (!CGRectIsNull(pill)) {
            addRoundedRect(inContext, pill, std::min(pill.size.width, pill.size.height) / 2);
            CGContextFillPath(inContext);
        }
    }
    if (layout.hasArrows) {
        drawArrow(inContext, layout.startArrow,
                  layout.horizontal ? ArrowDirection::Left : ArrowDirection::Up, look,
                  pressed & kThemeLeftOutsideArrowPressed);
        drawArrow(inContext, layout.endArrow,
                  layout.horizontal ? ArrowDirection::Right : ArrowDirection::Down, look,
                  pressed & kThemeRightOutsideArrowPressed);
    }
    if (info.attributes & kThemeTrackHasFocus) strokeFocusRing(inContext, info.bounds, 0);
    return noErr;
}

OSStatus HIThemeGetTrackPartBounds(const HIThemeTrackDrawInfo* inDrawInfo,
                                   ControlPartCode inPartCode, HIRect* outPartBounds) {
    if (!inDrawInfo || !outPartBounds || !knownTrack(*inDrawInfo)) return paramErr;
    const TrackLayout layout = layOut(*inDrawInfo);
    switch (inPartCode) {
        case kControlEntireControl:
            *outPartBounds = inDrawInfo->bounds;
            return noErr;
        case kControlUpButtonPart:
        case kControlDownButtonPart:
            if (!layout.hasArrows) return errInvalidPartCode;
            *outPartBounds =
                inPartCode == kControlUpButtonPart ? layout.startArrow : layout.endArrow;
            return noErr;
        case kControlPageUpPart:
        case kControlPageDownPart:
        case kControlIndicatorPart:
            if (!layout.hasThumb) return errInvalidPartCode;
            *outPartBounds = inPartCode == kControlPageUpPart     ? layout.pageBefore
                             : inPartCode == kControlPageDownPart ? layout.pageAfter
                                                                  : layout.thumb;
            return noErr;
        default:
            return errInvalidPartCode;
    }
}

Boolean HIThemeHitTestTrack(const HIThemeTrackDrawInfo* inDrawInfo, const HIPoint* inMousePoint,
                            ControlPartCode* outPartHit) {
    if (!inDrawInfo || !inMousePoint || !knownTrack(*inDrawInfo)) return false;
    const TrackLayout layout = layOut(*inDrawInfo);
    const HIPoint point = *inMousePoint;
    ControlPartCode part = kControlNoPart;
    if (layout.hasArrows && contains(layout.startArrow, point)) {
        part = kControlUpButtonPart;
    } else if (layout.hasArrows && contains(layout.endArrow, point)) {
        part = kControlDownButtonPart;
    } else if (layout.hasThumb && contains(layout.thumb, point)) {
        part = kControlIndicatorPart;
    } else if (layout.hasThumb && contains(layout.pageBefore, point)) {
        part = kControlPageUpPart;
    } else if (layout.hasThumb && contains(layout.pageAfter, point)) {
        part = kControlPageDownPart;
    }
    if (outPartHit) *outPartHit = part;
    return part != kControlNoPart;
}
