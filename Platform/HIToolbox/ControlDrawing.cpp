#include "Platform/HIToolbox/ControlDrawing.h"

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {

CGContextRef drawingContext(const Event& draw) {
    CGContextRef context = nullptr;
    draw.parameters().get(kEventParamCGContextRef, typeCGContextRef, nullptr, sizeof context,
                          nullptr, &context);
    return context;
}

ThemeDrawState themeDrawState(const View& view, ControlPartCode pressedPart) {
    if (!view.isEnabled()) {
        return view.isActive() ? kThemeStateUnavailable : kThemeStateUnavailableInactive;
    }
    if (!view.isActive()) return kThemeStateInactive;
    if (pressedPart != kControlNoPart && view.hilite() == pressedPart) return kThemeStatePressed;
    return kThemeStateActive;
}

bool showsKeyboardFocus(View& view) { return view.root().focus == &view && view.isActive(); }

namespace {

// Check boxes and radio buttons share their values.
ThemeButtonValue themeValue(SInt32 value) {
    switch (value) {
        case kControlCheckBoxCheckedValue:
            return kThemeButtonOn;
        case kControlCheckBoxMixedValue:
            return kThemeButtonMixed;
        default:
            return kThemeButtonOff;
    }
}

}  // namespace

OSStatus drawMarkedButton(View& view, const Event& draw, ThemeButtonKind kind,
                          ControlPartCode pressedPart) {
    CGContextRef context = drawingContext(draw);
    if (!context) return eventNotHandledErr;
    const ThemeDrawState state = themeDrawState(view, pressedPart);
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kind,
                               .value = themeValue(view.value()),
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    if (showsKeyboardFocus(view)) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = view.bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    drawThemeLabel(context, view.title(), kThemeSystemFont, label, teFlushLeft, labelColor(state));
    return noErr;
}

}  // namespace qvplat
