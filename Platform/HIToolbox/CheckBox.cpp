// The check box: one part, kControlCheckBoxPart, over its bounds; an auto-toggling one flips
// between unchecked and checked when it is hit, before its command is sent.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct CheckBox {
    explicit CheckBox(View& box) : view(&box) {}
    View* view;
    bool autoToggle = false;
};

void toggle(const CheckBox& box, Event& hit) {
    ControlRef hitView = nullptr;
    hit.parameters().get(kEventParamDirectObject, typeControlRef, nullptr, sizeof(ControlRef),
                         nullptr, &hitView);
    if (!box.autoToggle || hitView != box.view) return;
    bool checked = box.view->value() == kControlCheckBoxCheckedValue;
    box.view->setValue(checked ? kControlCheckBoxUncheckedValue : kControlCheckBoxCheckedValue);
}

OSStatus handleCheckBox(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithRecord<CheckBox>(*event);
    }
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
    toggle(*box, *event);
    return eventNotHandledErr;  // the standard handling sends the command
}

}  // namespace

CFStringRef checkBoxClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HICheckBox"), handleCheckBox,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlHit}});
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
