// The push button: one part, kControlButtonPart, over its whole bounds. The standard tracking
// highlights it while the mouse is inside, and its hit sends its command. It is marked as the
// default or the cancel button (kControlPushButtonDefaultTag, kControlPushButtonCancelTag)
// whatever part the mark is given for, as callers name either the button part or the whole.
// It draws as the theme's push button, pressed while highlighted; the default button stands
// out, the cancel button looks as any other.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

OSStatus draw(View& button, bool isDefault, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const ThemeDrawState state = themeDrawState(button, kControlButtonPart);
    const bool standsOut = isDefault;
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemePushButton,
                               .value = kThemeButtonOff,
                               .adornment = standsOut ? ThemeButtonAdornment{kThemeAdornmentDefault}
                                                      : ThemeButtonAdornment{kThemeAdornmentNone},
                               .animation = {}};
    if (showsKeyboardFocus(button)) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = button.bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    const bool white = standsOut && (state == kThemeStateActive || state == kThemeStatePressed);
    drawThemeLabel(context, button.title(), kThemeSystemFont, label, teCenter,
                   white ? themeGrey(255) : labelColor(state));
    return noErr;
}

struct PushButton {
    explicit PushButton(View& button) : view(&button) { button.setDrawingOutset(kFocusRingOutset); }

    ControlPartCode partAt(HIPoint) const { return kControlButtonPart; }

    // The default and cancel marks.
    OSStatus handle(Event& event) {
        if (event.is(kEventClassControl, kEventControlDraw)) return draw(*view, isDefault, event);
        DataRequest request = DataRequest::of(event);
        Boolean* role = request.tag == kControlPushButtonDefaultTag  ? &isDefault
                        : request.tag == kControlPushButtonCancelTag ? &isCancel
                                                                     : nullptr;
        if (!role) return eventNotHandledErr;
        if (event.kind() == kEventControlGetData) return answerData(event, request, *role);
        Boolean value = false;
        if (OSStatus status = request.read(value)) return status;
        if (value != *role) view->setNeedsDisplay(view->bounds());
        *role = value;
        return noErr;
    }

    View* view;
    Boolean isDefault = false;
    Boolean isCancel = false;
};

}  // namespace

CFStringRef pushButtonClassID() {
    static CFStringRef id = registerRecordClass<PushButton>(
        CFSTR("com.apple.HIPushButton"), {{kEventClassControl, kEventControlSetData},
                                          {kEventClassControl, kEventControlGetData},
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
