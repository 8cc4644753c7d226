#include "Platform/HIToolbox/ThemeDrawing.h"

#include <algorithm>
#include <cmath>

namespace qvplat {

ThemeLook themeLook(ThemeDrawState state) {
    switch (state) {
        case kThemeStatePressed:
        case kThemeStatePressedDown:
            return ThemeLook::Pressed;
        case kThemeStateInactive:
            return ThemeLook::Inactive;
        case kThemeStateUnavailable:
        case kThemeStateUnavailableInactive:
            return ThemeLook::Disabled;
        default:
            return ThemeLook::Normal;
    }
}

ControlColors controlColors(ThemeLook look) {
    switch (look) {
        case ThemeLook::Pressed:
            return {themeGrey(220), themeGrey(140), themeGrey(32), themeGrey(20)};
        case ThemeLook::Inactive:
            return {themeGrey(246), themeGrey(200), themeGrey(154), themeGrey(142)};
        case ThemeLook::Disabled:
            return {themeGrey(244), themeGrey(212), themeGrey(186), themeGrey(172)};
        case ThemeLook::Normal:
            break;
    }
    return {themeGrey(251), themeGrey(169), themeGrey(58), themeGrey(30)};
}

ControlColors chosenColors(ThemeLook look) {
    const ThemeColor white = themeGrey(255);
    switch (look) {
        case ThemeLook::Pressed:
            return {themeRGB(0x2A, 0x5D, 0xB0), themeRGB(0x22, 0x4E, 0x98), white, white};
        case ThemeLook::Inactive:
            return {themeGrey(190), themeGrey(172), white, white};
        case ThemeLook::Disabled:
            return {themeGrey(214), themeGrey(204), white, white};
        case ThemeLook::Normal:
            break;
    }
    return {kThemeBlue, themeRGB(0x2C, 0x62, 0xB8), white, white};
}

void setFill(CGContextRef context, const ThemeColor& color) {
    CGContextSetRGBFillColor(context, color.red, color.green, color.blue, color.alpha);
}

void setStroke(CGContextRef context, const ThemeColor& color) {
    CGContextSetRGBStrokeColor(context, color.red, color.green, color.blue, color.alpha);
}

void addRoundedRect(CGContextRef context, const HIRect& rect, CGFloat radius) {
    radius = std::min({radius, rect.size.width / 2, rect.size.height / 2});
    const CGFloat left = rect.origin.x;
    const CGFloat top = rect.origin.y;
    const CGFloat right = maxX(rect);
    const CGFloat bottom = maxY(rect);
    CGContextMoveToPoint(context, left + radius, top);
    CGContextAddArcToPoint(context, right, top, right, bottom, radius);
    CGContextAddArcToPoint(context, right, bottom, left, bottom, radius);
    CGContextAddArcToPoint(context, left, bottom, left, top, radius);
    CGContextAddArcToPoint(context, left, top, right, top, radius);
    CGContextClosePath(context);
}

void paintPanel(CGContextRef context, const HIRect& rect, CGFloat radius, const ThemeColor& face,
                const ThemeColor& border) {
    // The border's centre line runs half a point inside, so a rectangle on whole points gets
    // a sharp one-pixel border.
    const HIRect line = CGRectInset(rect, 0.5f, 0.5f);
    if (CGRectIsNull(line)) return;
    setFill(context, face);
    addRoundedRect(context, line, radius);
    CGContextFillPath(context);
    setStroke(context, border);
    CGContextSetLineWidth(context, 1);
    addRoundedRect(context, line, radius);
    CGContextStrokePath(context);
}

void strokeFocusRing(CGContextRef context, const HIRect& rect, CGFloat radius) {
    setStroke(context, kFocusRingColor);
    CGContextSetLineWidth(context, 3);
    addRoundedRect(context, CGRectInset(rect, -1.5f, -1.5f), radius + 1.5f);
    CGContextStrokePath(context);
}

void fillArrow(CGContextRef context, const HIRect& box, ArrowDirection direction,
               const ThemeColor& color) {
    const CGFloat reach = std::floor(std::min(box.size.width, box.size.height) * 0.3f) + 0.5f;
    const CGFloat depth = reach * 0.85f;
    const CGFloat x = midX(box);
    const CGFloat y = midY(box);
    setFill(context, color);
    switch (direction) {
        case ArrowDirection::Up:
            CGContextMoveToPoint(context, x - reach, y + depth / 2);
            CGContextAddLineToPoint(context, x + reach, y + depth / 2);
            CGContextAddLineToPoint(context, x, y - depth / 2);
            break;
        case ArrowDirection::Down:
            CGContextMoveToPoint(context, x - reach, y - depth / 2);
            CGContextAddLineToPoint(context, x + reach, y - depth / 2);
            CGContextAddLineToPoint(context, x, y + depth / 2);
            break;
        case ArrowDirection::Left:
            CGContextMoveToPoint(context, x + depth / 2, y - reach);
            CGContextAddLineToPoint(context, x + depth / 2, y + reach);
            CGContextAddLineToPoint(context, x - depth / 2, y);
            break;
        case ArrowDirection::Right:
            CGContextMoveToPoint(context, x - depth / 2, y - reach);
            CGContextAddLineToPoint(context, x - depth / 2, y + reach);
            CGContextAddLineToPoint(context, x + depth / 2, y);
            break;
    }
    CGContextClosePath(context);
    CGContextFillPath(context);
}

void drawThemeLabel(CGContextRef context, CFStringRef text, ThemeFontID font, const HIRect& rect,
                    SInt16 just, const ThemeColor& color) {
    if (!text) return;
    Point size{};
    if (GetThemeTextDimensions(text, font, kThemeStateActive, false, &size, nullptr) != noErr) {
        return;
    }
    const auto top = static_cast<short>(std::lround(midY(rect) - size.v / 2.0));
    const Rect box{top, static_cast<short>(std::floor(rect.origin.x)),
                   static_cast<short>(top + size.v), static_cast<short>(std::ceil(maxX(rect)))};
    CGContextSaveGState(context);
    setFill(context, color);
    DrawThemeTextBox(text, font, kThemeStateActive, false, &box, just, context);
    CGContextRestoreGState(context);
}

ThemeScope::ThemeScope(CGContextRef context, HIThemeOrientation orientation, const HIRect& within)
    : context_(context),
      inverted_(orientation == kHIThemeOrientationInverted),
      turnY_(within.origin.y + maxY(within)) {
    CGContextSaveGState(context_);
    if (inverted_) {
        CGContextTranslateCTM(context_, 0, turnY_);
        CGContextScaleCTM(context_, 1, -1);
    }
}

ThemeScope::~ThemeScope() { CGContextRestoreGState(context_); }

HIRect ThemeScope::answer(const HIRect& placed) const {
    if (!inverted_ || CGRectIsNull(placed)) return placed;
    HIRect turned = placed;
    turned.origin.y = turnY_ - maxY(placed);
    return turned;
}

}  // namespace qvplat
