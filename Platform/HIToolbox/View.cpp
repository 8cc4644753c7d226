#include "Platform/HIToolbox/View.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlCommands.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/TrackingAreas.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

std::unordered_map<WindowRef, View*>& windowRoots() {
    static auto* roots = new std::unordered_map<WindowRef, View*>;
    return *roots;
}

std::unordered_set<View*>& liveViews() {
    static auto* views = new std::unordered_set<View*>;
    return *views;
}

}  // namespace

View::View(HIObjectClass& objectClass) : HIObject(objectClass) { liveViews().insert(this); }

View::~View() {
    destruct();
    liveViews().erase(this);
    // No events from here on: the record is going.
    auto attached = windowRoots().find(window_);
    if (attached != windowRoots().end() && attached->second == this) windowRoots().erase(attached);
    forgetFocusUnder();
    Window::forgetButton(*this);
    TrackingAreas::the().forget(*this);
    if (superview_) {
        superview_->setNeedsDisplay(drawnFrame());
        std::erase(superview_->subviews_, this);
    }
    for (View* child : subviews_) {
        child->superview_ = nullptr;
        child->release();
    }
}

const std::unordered_set<View*>& View::live() { return liveViews(); }

View* View::cast(const void* ref) { return dynamic_cast<View*>(HIObject::cast(ref)); }

EventTarget* View::parent() const {
    if (superview_) return superview_;
    if (windowTarget_) return windowTarget_;
    return &ApplicationTarget::the();
}

OSStatus View::standardHandler(EventHandlerCallRef callRef, Event& event) {
    if (event.is(kEventClassControl, kEventControlHit)) {
        return ControlCommands::answerHit(*this, event);
    }
    if (event.eventClass() == kEventClassControl) return ControlData::standardAnswer(*this, event);
    OSStatus status = HIObject::standardHandler(callRef, event);
    if (status == noErr && event.is(kEventClassHIObject, kEventHIObjectInitialize)) {
        initializeControl();
    }
    return status;
}

// The view's own handlers, installed while it was constructed, say what it supports.
void View::initializeControl() {
    Owned<EventRef> event(
        Event::create(kEventClassControl, kEventControlInitialize, GetCurrentEventTime(), 0));
    if (sendControlEvent(*event.get()) != noErr) return;
    event.get()->parameters().get(kEventParamControlFeatures, typeUInt32, nullptr, sizeof features_,
                                  nullptr, &features_);
}

OSStatus View::sendControlEvent(Event& event, Propagation propagation) {
    ControlRef self = this;
    event.parameters().set(kEventParamDirectObject, typeControlRef, sizeof(ControlRef), &self);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);  // a handler may dispose of it
    OptionBits options = propagation == Propagation::Up ? 0 : OptionBits{kEventTargetDontPropagate};
    return Dispatcher::send(event, *this, options);
}

void View::attachToWindow(View& root, WindowRef window, EventTarget* windowTarget) {
    windowRoots()[window] = &root;
    root.setWindow(window, windowTarget);
}

void View::detachFromWindow(View& root) {
    windowRoots().erase(root.window_);
    root.setWindow(nullptr, nullptr);
}

View* View::rootOf(WindowRef window) {
    auto found = windowRoots().find(window);
    return found == windowRoots().end() ? nullptr : found->second;
}

void View::setWindow(WindowRef window, EventTarget* windowTarget) {
    WindowRef previous = window_;
    window_ = window;
    windowTarget_ = windowTarget;
    if (previous != window) {
        Owned<EventRef> event(Event::create(kEventClassControl, kEventControlOwningWindowChanged,
                                            GetCurrentEventTime(), 0));
        event.get()->parameters().set(kEventParamControlOriginalOwningWindow, typeWindowRef,
                                      sizeof(WindowRef), &previous);
        event.get()->parameters().set(kEventParamControlCurrentOwningWindow, typeWindowRef,
                                      sizeof(WindowRef), &window);
        sendControlEvent(*event.get());
    }
    for (View* child : subviews_) child->setWindow(window, nullptr);
}

}  // namespace qvplat
