// The theme's frames and surfaces: group boxes, the frames of text fields and lists, wells, and
// the fill of a theme brush.

#include "Platform/HIToolbox/ThemeDrawing.h"

namespace qvplat {
namespace {

bool dims(ThemeDrawState state) {
    const ThemeLook look = themeLook(state);
    return look == ThemeLook::Inactive || look == ThemeLook::Disabled;
}

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSStatus HIThemeSetFill(ThemeBrush inBrush, void* inInfo, CGContextRef inContext,
                        HIThemeOrientation inOrientation) {
    if (inInfo || !inContext || !knownOrientation(inOrientation)) return paramErr;
    RGBColor color{};
    if (OSStatus status = GetThemeBrushAsColor(inBrush, 32, true, &color); status != noErr) {
        return status;
    }
    CGContextSetRGBFillColor(inContext, color.red / 65535.0f, color.green / 65535.0f,
                             color.blue / 65535.0f, 1);
    return noErr;
}

OSStatus HIThemeDrawGroupBox(const HIRect* inRect, const HIThemeGroupBoxDrawInfo* inDrawInfo,
                             CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inRect, inDrawInfo, inContext, inOrientation)) return paramErr;
    const ThemeColor border = dims(inDrawInfo->state) ? themeGrey(222) : themeGrey(200);
    ThemeScope scope(inContext, inOrientation, *inRect);
    switch (inDrawInfo->kind) {
        case kHIThemeGroupBoxKindPrimary:
            paintPanel(inContext, *inRect, 5, themeGrey(0, 0.035f), border);
            return noErr;
        case kHIThemeGroupBoxKindSecondary:
            paintPanel(inContext, *inRect, 5, themeGrey(0, 0), border);
            return noErr;
        default:
            return paramErr;
    }
}

OSStatus HIThemeDrawFrame(const HIRect* inRect, const HIThemeFrameDrawInfo* inDrawInfo,
                          CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inRect, inDrawInfo, inContext, inOrientation)) return paramErr;
    if (inDrawInfo->kind != kHIThemeFrameTextFieldSquare &&
        inDrawInfo->kind != kHIThemeFrameListBox) {
        return paramErr;
    }
    const ThemeLook look = themeLook(inDrawInfo->state);
    const ThemeColor field = look == ThemeLook::Disabled ? themeGrey(247) : kFieldColor;
    const ThemeColor border = look == ThemeLook::Normal || look == ThemeLook::Pressed
                                  ? themeGrey(160)
                                  : controlColors(look).border;
    ThemeScope scope(inContext, inOrientation, *inRect);
    paintPanel(inContext, *inRect, 0, field, border);
    if (inDrawInfo->isFocused) strokeFocusRing(inContext, *inRect, 0);
    return noErr;
}

OSStatus HIThemeDrawGenericWell(const HIRect* inRect, const HIThemeButtonDrawInfo* inDrawInfo,
                                CGContextRef inContext, HIThemeOrientation inOrientation) {
    if (!canDraw(inRect, inDrawInfo, inContext, inOrientation)) return paramErr;
    const ThemeLook look = themeLook(inDrawInfo->state);
    const ControlColors colors = controlColors(look);
    const ThemeColor border = look == ThemeLook::Pressed ? kThemeBlue : colors.border;
    ThemeScope scope(inContext, inOrientation, *inRect);
    paintPanel(inContext, *inRect, 3, look == ThemeLook::Disabled ? themeGrey(247) : kFieldColor,
               border);
    // The shade under the top edge sinks the well into the surface.
    const HIRect inner = CGRectInset(*inRect, 1, 1);
    if (!CGRectIsNull(inner) && !dims(inDrawInfo->state)) {
        setFill(inContext, themeGrey(0, 0.08f));
        CGContextFillRect(inContext,
                          CGRectMake(inner.origin.x + 2, inner.origin.y, inner.size.width - 4, 2));
    }
    if (inDrawInfo->adornment & kThemeAdornmentFocus) strokeFocusRing(inContext, *inRect, 3);
    return noErr;
}
