// The radio button: one part, kControlRadioButtonPart, over its bounds. Hit, it is switched on
// by its radio group when it is in one, else by itself when it toggles automatically, before its
// command is sent.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/RadioGroup.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct RadioButton {
    explicit RadioButton(View& radio) : view(&radio) {}
    View* view;
    bool autoToggle = false;
};

void switchOn(const RadioButton& radio, Event& hit) {
    ControlRef hitView = nullptr;
    hit.parameters().get(kEventParamDirectObject, typeControlRef, nullptr, sizeof(ControlRef),
                         nullptr, &hitView);
    if (hitView != radio.view) return;
    if (View* group = radioGroupOf(*radio.view)) {
        group->setValue(radioIndex(*group, *radio.view));
    } else if (radio.autoToggle) {
        radio.view->setValue(kControlRadioButtonCheckedValue);
    }
}

OSStatus handleRadioButton(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithRecord<RadioButton>(*event);
    }
    auto* radio = static_cast<RadioButton*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete radio;
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlInitialize)) {
        // On, off or mixed, however the button was made.
        radio->view->setMaximum(kControlRadioButtonMixedValue);
        return eventNotHandledErr;
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(*radio->view, *event)
                               ? ControlPartCode{kControlRadioButtonPart}
                               : ControlPartCode{kControlNoPart});
        return noErr;
    }
    switchOn(*radio, *event);
    return eventNotHandledErr;  // the standard handling sends the command
}

}  // namespace

CFStringRef radioButtonClassID() {
    static CFStringRef id =
        registerStandardClass(CFSTR("com.apple.HIRadioButton"), handleRadioButton,
                              {{kEventClassHIObject, kEventHIObjectConstruct},
                               {kEventClassHIObject, kEventHIObjectDestruct},
                               {kEventClassControl, kEventControlInitialize},
                               {kEventClassControl, kEventControlHitTest},
                               {kEventClassControl, kEventControlHit}});
    return id;
}

}  // namespace qvplat

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                  SInt32 initialValue, Boolean autoToggle, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindRadioButton, outControl);
    if (status != noErr) return status;
    static_cast<qvplat::RadioButton*>(
        HIObjectDynamicCast(*outControl, qvplat::radioButtonClassID()))
        ->autoToggle = autoToggle;
    SetControl32BitValue(*outControl, initialValue);
    SetControlTitleWithCFString(*outControl, title);
    return noErr;
}
