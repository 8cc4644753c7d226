// The theme's buttons: push buttons, check boxes, radio buttons, popup buttons, combo boxes
// and little arrows, and the keyboard focus ring.

#include <algorithm>
#include <cmath>

#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {
namespace {

constexpr CGFloat kButtonRadius = 4;
constexpr CGFloat kLabelInset = 8;
constexpr CGFloat kBoxSize = 14;
constexpr CGFloat kBoxGap = 6;
constexpr CGFloat kArrowColumn = 20;

bool chosenLook(const HIThemeButtonDrawInfo& info) {
    const ThemeLook look = themeLook(info.state);
    return look == ThemeLook::Normal || look == ThemeLook::Pressed;
}

HIRect pushButton(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const ThemeLook look = themeLook(info.state);
    const bool isDefault = (info.adornment & kThemeAdornmentDefault) && chosenLook(info);
    const ControlColors colors = isDefault ? chosenColors(look) : controlColors(look);
    paintPanel(context, bounds, kButtonRadius, colors.face, colors.border);
    return CGRectInset(bounds, kLabelInset, 0);
}

// The square or circle of a check box or radio button, at the left and centred on the height.
HIRect markBox(const HIRect& bounds) {
    const CGFloat side = std::min(kBoxSize, bounds.size.height);
    const CGFloat top = std::round(midY(bounds) - side / 2);
    return CGRectMake(bounds.origin.x, top, side, side);
}

HIRect labelBeside(const HIRect& box, const HIRect& bounds) {
    const CGFloat left = maxX(box) + kBoxGap;
    return CGRectMake(left, bounds.origin.y, std::max<CGFloat>(0, maxX(bounds) - left),
                      bounds.size.height);
}

ControlColors markColors(const HIThemeButtonDrawInfo& info) {
    const ThemeLook look = themeLook(info.state);
    return info.value == kThemeButtonOff ? controlColors(look) : chosenColors(look);
}

void strokeCheck(CGContextRef context, const HIRect& box, ThemeButtonValue value,
                 const ThemeColor& color) {
    const CGFloat x = box.origin.x;
    const CGFloat y = box.origin.y;
    const CGFloat s = box.size.width / kBoxSize;
    setStroke(context, color);
    CGContextSetLineWidth(context, 2 * s);
    CGContextSetLineCap(context, kCGLineCapRound);
    CGContextSetLineJoin(context, kCGLineJoinRound);
    if (value == kThemeButtonMixed) {
        CGContextMoveToPoint(context, x + 4 * s, y + 7 * s);
        CGContextAddLineToPoint(context, x + 10 * s, y + 7 * s);
    } else {
        CGContextMoveToPoint(context, x + 3.5f * s, y + 7.5f * s);
        CGContextAddLineToPoint(context, x + 6 * s, y + 10 * s);
        CGContextAddLineToPoint(context, x + 10.5f * s, y + 4 * s);
    }
    CGContextStrokePath(context);
}

HIRect checkBox(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const HIRect box = markBox(bounds);
    const ControlColors colors = markColors(info);
    paintPanel(context, box, 3, colors.face, colors.border);
    if (info.value != kThemeButtonOff) strokeCheck(context, box, info.value, colors.mark);
    if (info.adornment & kThemeAdornmentFocus) strokeFocusRing(context, box, 3);
    return labelBeside(box, bounds);
}

HIRect radioButton(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const HIRect box = markBox(bounds);
    const ControlColors colors = markColors(info);
    paintPanel(context, box, box.size.width / 2, colors.face, colors.border);
    if (info.value == kThemeButtonMixed) {
        strokeCheck(context, box, kThemeButtonMixed, colors.mark);
    } else if (info.value == kThemeButtonOn) {
        setFill(context, colors.mark);
        const CGFloat dot = std::round(box.size.width * 3 / kBoxSize);
        CGContextAddEllipseInRect(
            context, CGRectInset(box, box.size.width / 2 - dot, box.size.height / 2 - dot));
        CGContextFillPath(context);
    }
    if (info.adornment & kThemeAdornmentFocus) strokeFocusRing(context, box, box.size.width / 2);
    return labelBeside(box, bounds);
}

void divider(CGContextRef context, CGFloat x, const HIRect& bounds, const ThemeColor& color) {
    setFill(context, color);
    CGContextFillRect(context, CGRectMake(x, bounds.origin.y + 4, 1, bounds.size.height - 8));
}

HIRect popupButton(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const ControlColors colors = controlColors(themeLook(info.state));
    paintPanel(context, bounds, kButtonRadius, colors.face, colors.border);
    const CGFloat column = std::min(kArrowColumn, bounds.size.width / 2);
    const HIRect arrows =
        CGRectMake(maxX(bounds) - column, bounds.origin.y, column, bounds.size.height);
    divider(context, arrows.origin.x, bounds, colors.border);
    const CGFloat half = std::min<CGFloat>(7, arrows.size.height / 2);
    const HIRect up = CGRectMake(arrows.origin.x, midY(arrows) - half, column, half);
    const HIRect down = CGRectMake(arrows.origin.x, midY(arrows), column, half);
    fillArrow(context, up, ArrowDirection::Up, colors.mark);
    fillArrow(context, down, ArrowDirection::Down, colors.mark);
    return CGRectMake(bounds.origin.x + kLabelInset, bounds.origin.y,
                      std::max<CGFloat>(0, bounds.size.width - kLabelInset - column - 4),
                      bounds.size.height);
}

HIRect comboBox(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const ThemeLook look = themeLook(info.state);
    const ControlColors colors = controlColors(look);
    const ThemeColor field = look == ThemeLook::Disabled ? themeGrey(247) : kFieldColor;
    paintPanel(context, bounds, 2, field, colors.border);
    const CGFloat column = std::min(kArrowColumn, bounds.size.width / 2);
    const HIRect button =
        CGRectMake(maxX(bounds) - column, bounds.origin.y, column, bounds.size.height);
    paintPanel(context, button, 2, colors.face, colors.border);
    fillArrow(context, button, ArrowDirection::Down, colors.mark);
    if (info.adornment & kThemeAdornmentFocus) strokeFocusRing(context, bounds, 2);
    return CGRectMake(bounds.origin.x + 4, bounds.origin.y,
                      std::max<CGFloat>(0, bounds.size.width - column - 6), bounds.size.height);
}

// Two halves, the upper one stepping up; the state says which half is pressed.
HIRect littleArrows(CGContextRef context, const HIRect& bounds, const HIThemeButtonDrawInfo& info) {
    const bool pressedUp = info.state == kThemeStatePressedUp;
    const bool pressedDown = info.state == kThemeStatePressedDown;
    const ControlColors colors =
        controlColors(pressedUp || pressedDown ? ThemeLook::Normal : themeLook(info.state));
    const ControlColors pressed = controlColors(ThemeLook::Pressed);
    paintPanel(context, bounds, kButtonRadius, colors.face, colors.border);
    const CGFloat half = std::floor(bounds.size.height / 2);
    const HIRect upper = CGRectMake(bounds.origin.x, bounds.origin.y, bounds.size.width, half);
    const HIRect lower = CGRectMake(bounds.origin.x, bounds.origin.y + half, bounds.size.width,
                                    bounds.size.height - half);
    if (pressedUp || pressedDown) {
        CGContextSaveGState(context);
        CGContextClipToRect(context, pressedUp ? upper : lower);
        paintPanel(context, bounds, kButtonRadius, pressed.face, pressed.border);
        CGContextRestoreGState(context);
    }
    setFill(context, colors.border);
    CGContextFillRect(
        context, CGRectMake(bounds.origin.x + 1, bounds.origin.y + half, bounds.size.width - 2, 1));
    fillArrow(context, upper, ArrowDirection::Up, pressedUp ? pressed.mark : colors.mark);
    fillArrow(context, lower, ArrowDirection::Down, pressedDown ? pressed.mark : colors.mark);
    return CGRectNull;
}

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSStatus HIThemeDrawButton(const HIRect* inBounds, const HIThemeButtonDrawInfo* inDrawInfo,
                           CGContextRef inContext, HIThemeOrientation inOrientation,
                           HIRect* outLabelRect) {
    if (!canDraw(inBounds, inDrawInfo, inContext, inOrientation)) {
        return paramErr;
    }
    HIRect (*draw)(CGContextRef, const HIRect&, const HIThemeButtonDrawInfo&) = nullptr;
    switch (inDrawInfo->kind) {
        case kThemePushButton:
            draw = pushButton;
            break;
        case kThemeCheckBox:
            draw = checkBox;
            break;
        case kThemeRadioButton:
            draw = radioButton;
            break;
        case kThemePopupButton:
            draw = popupButton;
            break;
        case kThemeComboBox:
            draw = comboBox;
            break;
        case kThemeIncDecButton:
            draw = littleArrows;
            break;
        default:
            return paramErr;
    }
    ThemeScope scope(inContext, inOrientation, *inBounds);
    const HIRect label = draw(inContext, *inBounds, *inDrawInfo);
    const bool ringsItself = inDrawInfo->kind == kThemeCheckBox ||
                             inDrawInfo->kind == kThemeRadioButton ||
                             inDrawInfo->kind == kThemeComboBox;
    if ((inDrawInfo->adornment & kThemeAdornmentFocus) && !ringsItself) {
        strokeFocusRing(inContext, *inBounds, kButtonRadius);
    }
    if (outLabelRect) *outLabelRect = scope.answer(label);
    return noErr;
}

OSStatus HIThemeDrawFocusRect(const HIRect* inRect, Boolean inHasFocus, CGContextRef inContext,
                              HIThemeOrientation inOrientation) {
    if (!inRect || !inContext || !knownOrientation(inOrientation)) return paramErr;
    if (!inHasFocus) return noErr;
    ThemeScope scope(inContext, inOrientation, *inRect);
    strokeFocusRing(inContext, *inRect, 2);
    return noErr;
}
