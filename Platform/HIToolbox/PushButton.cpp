// The push button: one part, kControlButtonPart, over its whole bounds. The standard tracking
// highlights it while the mouse is inside, and its hit sends its command.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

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
    return eventNotHandledErr;
}

}  // namespace

CFStringRef pushButtonClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HIPushButton"), handlePushButton,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest}});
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
