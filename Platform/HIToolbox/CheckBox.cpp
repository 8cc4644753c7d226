// The check box: one part, kControlCheckBoxPart, over its bounds; an auto-toggling one flips
// between unchecked and checked when it is hit, before its command is sent. It draws as the
// theme's check box with its title beside it.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct CheckBox {
    View* view;
    bool autoToggle = false;
};

OSStatus construct(Event& event) {
    HIObjectRef instance = nullptr;
    OSStatus status = event.parameters().get(kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                                             sizeof(HIObjectRef), nullptr, &instance);
    if (status != noErr) return status;
    void* data = new CheckBox{.view = View::cast(instance)};
    event.parameters().set(kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
    return noErr;
}

void toggle(const CheckBox& box, Event& hit) {
    ControlRef hitView = nullptr;
    hit.parameters().get(kEventParamDirectObject, typeControlRef, nullptr, sizeof(ControlRef),
                         nullptr, &hitView);
    if (!box.autoToggle || hitView != box.view) return;
    bool checked = box.view->value() == kControlCheckBoxCheckedValue;
    box.view->setValue(checked ? kControlCheckBoxUncheckedValue : kControlCheckBoxCheckedValue);
}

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

OSStatus draw(View& view, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const ThemeDrawState state = themeDrawState(view, kControlCheckBoxPart);
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = state,
                               .kind = kThemeCheckBox,
                               .value = themeValue(view.value()),
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    if (hasKeyboardFocus(view)) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = view.bounds();
    HIRect label{};
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, &label);
    drawThemeLabel(context, view.title(), kThemeSystemFont, label, teFlushLeft, labelColor(state));
    return noErr;
}

OSStatus handleCheckBox(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) return construct(*event);
    auto* box = static_cast<CheckBox*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete box;
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(*box->view, *event) ? ControlPartCode{kControlCheckBoxPart}
                                                           : ControlPartCode{kControlNoPart});
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlDraw)) return draw(*box->view, *event);
    toggle(*box, *event);
    return eventNotHandledErr;  // the standard handling sends the command
}

}  // namespace

CFStringRef checkBoxClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HICheckBox"), handleCheckBox,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlHit},
                                                   {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                               SInt32 initialValue, Boolean autoToggle, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindCheckBox, outControl);
    if (status != noErr) return status;
    auto* box =
        static_cast<qvplat::CheckBox*>(HIObjectDynamicCast(*outControl, qvplat::checkBoxClassID()));
    box->autoToggle = autoToggle;
    SetControl32BitMaximum(*outControl, kControlCheckBoxMixedValue);
    SetControl32BitValue(*outControl, initialValue);
    SetControlTitleWithCFString(*outControl, title);
    return noErr;
}
