// The push button: one part, kControlButtonPart, over its whole bounds. The standard tracking
// highlights it while the mouse is inside, and its hit sends its command. It is marked as the
// default or the cancel button (kControlPushButtonDefaultTag, kControlPushButtonCancelTag)
// whatever part the mark is given for, as callers name either the button part or the whole.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct PushButton {
    explicit PushButton(View& button) : view(&button) {}
    View* view;
    Boolean isDefault = false;
    Boolean isCancel = false;
};

OSStatus answerRole(PushButton& button, Event& event) {
    DataRequest request = DataRequest::of(event);
    Boolean* role = request.tag == kControlPushButtonDefaultTag  ? &button.isDefault
                    : request.tag == kControlPushButtonCancelTag ? &button.isCancel
                                                                 : nullptr;
    if (!role) return eventNotHandledErr;
    if (event.kind() == kEventControlGetData) return answerData(event, request, *role);
    Boolean value = false;
    if (OSStatus status = request.read(value)) return status;
    if (value != *role) button.view->setNeedsDisplay(button.view->bounds());
    *role = value;
    return noErr;
}

OSStatus handlePushButton(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithRecord<PushButton>(*event);
    }
    auto* button = static_cast<PushButton*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete button;
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(*button->view, *event) ? ControlPartCode{kControlButtonPart}
                                                              : ControlPartCode{kControlNoPart});
        return noErr;
    }
    return answerRole(*button, *event);
}

}  // namespace

CFStringRef pushButtonClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HIPushButton"), handlePushButton,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlSetData},
                                                   {kEventClassControl, kEventControlGetData}});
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
