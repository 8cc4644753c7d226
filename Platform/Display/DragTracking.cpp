// TrackDrag and WaitMouseMoved: the window server follows a drag's mouse from the press to the
// release and tells the view under it, through the control drag events, where it is; a view
// that likes the drag (itself, or a superview the events go on to) is its target until the mouse
// leaves it, and receives the drop.

#include <cstdlib>
#include <optional>

#include "Platform/Display/MouseTracking.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/DragRecord.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowHitTesting.h"

namespace qvplat {
namespace {

// How far the mouse moves from a press, either way, before it drags.
constexpr SInt16 kDragThreshold = 3;

OSStatus sendDragEvent(UInt32 kind, View& view, Drag& drag, bool* accepted = nullptr) {
    Owned<EventRef> event(Event::create(kEventClassControl, kind, GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    ControlRef control = &view;
    DragRef ref = &drag;
    parameters.set(kEventParamDirectObject, typeControlRef, sizeof control, &control);
    parameters.set(kEventParamDragRef, typeDragRef, sizeof ref, &ref);
    const OSStatus status = Dispatcher::send(*event.get(), view);
    if (accepted) {
        Boolean likes = false;
        parameters.get(kEventParamControlWouldAcceptDrop, typeBoolean, nullptr, sizeof likes,
                       nullptr, &likes);
        *accepted = status == noErr && likes;
    }
    return status;
}

class DragTracker {
public:
    explicit DragTracker(Drag& drag) : drag_(drag) {}
    DragTracker(const DragTracker&) = delete;
    DragTracker& operator=(const DragTracker&) = delete;
    ~DragTracker() { leave(); }

    // The mouse at a screen point: the target it is over hears of it, a new one is looked for
    // when it left the old one.
    void moveTo(Point where, SInt16 modifiers) {
        drag_.mouse = where;
        drag_.modifiers = modifiers;
        Window* window = WindowServer::the().windowAt(where);
        noteSenderWindow(window);
        View* under = viewUnder(window, where);
        if (under && under == target_.get()) {
            sendDragEvent(kEventControlDragWithin, *under, drag_);
            return;
        }
        leave();
        if (!under) return;
        Owned<View*> candidate = Owned<View*>::retained(under);
        bool accepted = false;
        sendDragEvent(kEventControlDragEnter, *under, drag_, &accepted);
        if (accepted) target_ = std::move(candidate);
    }

    // The release: the target, told the drag left it, is given the drop.
    OSErr drop(SInt16 modifiers) {
        drag_.upModifiers = modifiers;
        Owned<View*> target = std::move(target_);
        if (!target) return dragNotAcceptedErr;
        sendDragEvent(kEventControlDragLeave, *target.get(), drag_);
        const OSStatus status = sendDragEvent(kEventControlDragReceive, *target.get(), drag_);
        return status == noErr ? OSErr{noErr} : OSErr{dragNotAcceptedErr};
    }

private:
    // A toolbar follows drags over itself whether or not the window's other views do, as
    // the toolbar's own tracking would.
    static View* viewUnder(Window* window, Point where) {
        if (!window) return nullptr;
        const WindowHit hit = hitTestWindow(*window, where);
        if (hit.part != WindowPart::View || !hit.view) return nullptr;
        if (window->automaticDragTracking) return hit.view;
        const View* band = window->toolbar() ? window->toolbar()->view() : nullptr;
        for (const View* view = hit.view; band && view; view = view->superview()) {
            if (view == band) return hit.view;
        }
        return nullptr;
    }

    void noteSenderWindow(Window* window) {
        const bool inside = window && window == drag_.senderWindow;
        if (inside) {
            drag_.attributes |= kDragInsideSenderWindow;
        } else {
            drag_.attributes &= ~kDragInsideSenderWindow;
            drag_.attributes |= kDragHasLeftSenderWindow;
        }
    }

    void leave() {
        Owned<View*> target = std::move(target_);
        if (target) sendDragEvent(kEventControlDragLeave, *target.get(), drag_);
    }

    Drag& drag_;
    Owned<View*> target_;
};

}  // namespace
}  // namespace qvplat

using namespace qvplat;

OSErr TrackDrag(DragRef theDrag, const EventRecord* theEvent, RgnHandle) {
    Drag* drag = Drag::live(theDrag);
    if (!drag) return badDragRefErr;
    if (!theEvent) return paramErr;
    drag->downModifiers = static_cast<SInt16>(theEvent->modifiers);
    drag->dropAction = kDragActionNothing;
    drag->senderWindow = WindowServer::the().windowAt(theEvent->where);
    drag->attributes = kDragInsideSenderApplication;
    drag->mouse = theEvent->where;
    if (!lastMouseState().buttonDown) return dragNotAcceptedErr;
    DragTracker tracker(*drag);
    tracker.moveTo(lastMouseState().where, static_cast<SInt16>(lastMouseState().modifiers));
    for (;;) {
        std::optional<MouseStep> step = nextMouseStep();
        if (!step) return userCanceledErr;
        const auto modifiers = static_cast<SInt16>(step->modifiers);
        const bool moved = step->where.h != drag->mouse.h || step->where.v != drag->mouse.v;
        if (moved || !step->released) tracker.moveTo(step->where, modifiers);
        if (step->released) return tracker.drop(modifiers);
    }
}

Boolean WaitMouseMoved(Point initialGlobalMouse) {
    while (lastMouseState().buttonDown) {
        const Point at = lastMouseState().where;
        if (std::abs(at.h - initialGlobalMouse.h) >= kDragThreshold ||
            std::abs(at.v - initialGlobalMouse.v) >= kDragThreshold) {
            return true;
        }
        if (!nextMouseStep()) return false;
    }
    return false;
}
