// The push button: one part, kControlButtonPart, over its whole bounds. The standard tracking
// highlights it while the mouse is inside, and its hit sends its command.

#include "Platform/Display/WindowServer.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

// A button going away gives up the roles windows gave it, wherever it was embedded.
void forgetRoles(const View& button) {
    for (Window* window : WindowServer::the().windows()) {
        if (window->defaultButton == &button) window->defaultButton = nullptr;
        if (window->cancelButton == &button) window->cancelButton = nullptr;
    }
}

OSStatus handlePushButton(EventHandlerCallRef, EventRef event, void* userData) {
    auto* button = static_cast<View*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        forgetRoles(*button);
        return noErr;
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
