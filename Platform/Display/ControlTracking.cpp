#include "Platform/Display/ControlTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool takesPresses(const View& view) {
    return view.isVisible() && view.isEnabled() && view.isActive();
}

// The disabled and inactive parts are what a view answers when it cannot be pressed.
bool isPressablePart(ControlPartCode part) {
    return part != kControlNoPart && part != kControlDisabledPart && part != kControlInactivePart;
}

HIPoint centreOf(const View& view) {
    HIRect bounds = view.bounds();
    return HIPoint{bounds.origin.x + bounds.size.width / 2,
                   bounds.origin.y + bounds.size.height / 2};
}

}  // namespace

ControlPartCode ControlTracking::partByHitTest(View& view, HIPoint inView) {
    HIViewPartCode part = kControlNoPart;
    HIViewGetPartHit(&view, &inView, &part);
    return part;
}

ControlPartCode ControlTracking::click(Window& window, View& view, const Event& mouseDown) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // a handler may dispose of it
    HIPoint inView = view.fromRoot(rootLocation(window, mouseLocation(mouseDown)));
    Owned<EventRef> clickEvent = createControlMouseEvent(kEventControlClick, mouseDown, inView);
    if (view.sendControlEvent(*clickEvent.get()) == noErr) return kControlNoPart;
    TrackedPart tracked;
    if (!trackedByHandler(view, mouseDown, inView, tracked)) {
        tracked = follow(window, view, mouseLocation(mouseDown), &partByHitTest);
    }
    if (tracked.part == kControlNoPart) return kControlNoPart;
    sendHit(view, tracked.part, tracked.modifiers);
    return tracked.part;
}

bool ControlTracking::trackedByHandler(View& view, const Event& mouseDown, HIPoint inView,
                                       TrackedPart& out) {
    Owned<EventRef> track = createControlMouseEvent(kEventControlTrack, mouseDown, inView);
    Event& event = *track.get();
    if (view.sendControlEvent(event) != noErr) return false;
    out = TrackedPart{.part = kControlNoPart, .modifiers = keyModifiers(event)};
    event.parameters().get(kEventParamControlPart, typeControlPartCode, nullptr, sizeof out.part,
                           nullptr, &out.part);
    return true;
}

TrackedPart ControlTracking::follow(Window& window, View& view, Point start, PartFinder partAt) {
    if (!takesPresses(view)) return {};
    const ControlPartCode part = partAt(view, view.fromRoot(rootLocation(window, start)));
    if (!isPressablePart(part)) return {};
    view.setHilite(part);
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        bool inside =
            step && partAt(view, view.fromRoot(rootLocation(window, step->where))) == part;
        if (!step || step->released) {
            view.setHilite(kControlNoPart);
            if (!inside) return {};
            return TrackedPart{.part = part, .modifiers = step->modifiers};
        }
        view.setHilite(inside ? part : ControlPartCode{kControlNoPart});
    }
}

bool ControlTracking::press(View& button, UInt32 modifiers) {
    if (!takesPresses(button)) return false;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&button);
    ControlPartCode part = partByHitTest(button, centreOf(button));
    if (!isPressablePart(part)) part = kControlNoPart;
    button.setHilite(part);
    button.setHilite(kControlNoPart);
    sendHit(button, part, modifiers);
    return true;
}

OSStatus ControlTracking::sendHit(View& view, ControlPartCode part, UInt32 modifiers) {
    Owned<EventRef> hit(
        Event::create(kEventClassControl, kEventControlHit, GetCurrentEventTime(), 0));
    EventParameters& parameters = hit.get()->parameters();
    parameters.set(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
    parameters.set(kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    // Up the view tree and on to the window, where handlers often take the hits of every
    // control.
    return view.sendControlEvent(*hit.get(), View::Propagation::Up);
}

}  // namespace qvplat
