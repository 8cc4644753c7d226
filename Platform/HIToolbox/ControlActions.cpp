// A control's action procedure, and the mouse as a control's own tracking follows it.

#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/TrackedInput.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

using qvplat::View;

ControlActionUPP NewControlActionUPP(ControlActionProcPtr proc) { return proc; }

void DisposeControlActionUPP(ControlActionUPP) {}

void SetControlAction(ControlRef control, ControlActionUPP action) {
    if (View* view = View::cast(control)) view->action = action;
}

ControlActionUPP GetControlAction(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->action : nullptr;
}

OSStatus HIViewTrackMouseLocation(HIViewRef view, OptionBits, EventTimeout timeout,
                                  ItemCount clientEventCount, const EventTypeSpec*,
                                  HIPoint* outWhere, UInt32* outModifiers, EventRef* outEvent,
                                  MouseTrackingResult* outResult) {
    View* self = View::cast(view);
    qvplat::Window* window = self ? qvplat::Window::live(self->window()) : nullptr;
    if (!window || clientEventCount != 0 || !outResult) return paramErr;
    if (outEvent) *outEvent = nullptr;
    qvplat::TrackingEnd end = qvplat::TrackingEnd::None;
    qvplat::Owned<EventRef> taken = qvplat::takeTrackedInput({}, timeout, &end);
    if (!taken) {
        *outResult = end == qvplat::TrackingEnd::TimedOut ? kMouseTrackingTimedOut
                                                          : kMouseTrackingUserCancelled;
        return noErr;
    }
    const qvplat::EventParameters& parameters = taken.get()->parameters();
    HIPoint screen{};
    parameters.get(kEventParamMouseLocation, typeHIPoint, nullptr, sizeof screen, nullptr, &screen);
    UInt32 modifiers = 0;
    parameters.get(kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr,
                   &modifiers);
    const Rect structure = window->structureBounds();
    const HIPoint inRoot{static_cast<CGFloat>(std::floor(screen.x) - structure.left),
                         static_cast<CGFloat>(std::floor(screen.y) - structure.top)};
    if (outWhere) *outWhere = self->fromRoot(inRoot);
    if (outModifiers) *outModifiers = modifiers;
    *outResult =
        taken.get()->kind() == kEventMouseUp ? kMouseTrackingMouseUp : kMouseTrackingMouseDragged;
    return noErr;
}
