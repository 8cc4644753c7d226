// The push button: one part, kControlButtonPart, over its whole bounds. The standard tracking
// highlights it while the mouse is inside, and its hit sends its command. It draws as the
// theme's push button, pressed while highlighted; the default button stands out, the cancel
// button looks as any other.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

bool isDefault(View& button) {
    Boolean on = false;
    GetControlData(&button, kControlEntireControl, kControlPushButtonDefaultTag, sizeof on, &on,
                   nullptr);
    return on;
}

OSStatus draw(View& button, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const ThemeDrawState state = themeDrawState(button, kControlButtonPart);
    const bool standsOut = isDefault(button);
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemePushButton,
                               .value = kThemeButtonOff,
                               .adornment = standsOut ? ThemeButtonAdornment{kThemeAdornmentDefault}
                                                      : ThemeButtonAdornment{kThemeAdornmentNone},
                               .animation = {}};
    if (hasKeyboardFocus(button)) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = button.bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    const bool white = standsOut && (state == kThemeStateActive || state == kThemeStatePressed);
    drawThemeLabel(context, button.title(), kThemeSystemFont, label, teCenter,
                   white ? themeGrey(255) : labelColor(state));
    return noErr;
}

OSStatus handlePushButton(EventHandlerCallRef, EventRef event, void* userData) {
    auto* button = static_cast<View*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(*button, *event) ? ControlPartCode{kControlButtonPart}
                                                        : ControlPartCode{kControlNoPart});
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlDraw)) return draw(*button, *event);
    return eventNotHandledErr;
}

}  // namespace

CFStringRef pushButtonClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HIPushButton"), handlePushButton,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                 ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindPushButton, outControl);
    if (status == noErr) SetControlTitleWithCFString(*outControl, title);
    return status;
}
