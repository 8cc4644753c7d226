#include "Platform/Display/InputRouting.h"

#include "Platform/Display/CursorTracking.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MenuBarInput.h"
#include "Platform/Display/MenuBarLayout.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Display/PopUpMenuInput.h"
#include "Platform/Display/TextServicesInput.h"
#include "Platform/Display/TrackingAreaCrossings.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/ModalState.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

// The window under the mouse, when it takes the mouse.
Window* reachableWindowAt(Point where) {
    Window* window = WindowServer::the().windowAt(where);
    return window && InputRouting::withinModalReach(*window) ? window : nullptr;
}

// The wheel scrolls the view under the mouse (the root over the window's frame), and its
// superviews and window after it.
EventTarget& wheelTarget(Window& window, Event& wheel) {
    HIViewRef view = nullptr;
    HIViewGetViewForMouseEvent(&window.root(), &wheel, &view);
    return view ? static_cast<EventTarget&>(*view) : window;
}

OSStatus routeMouse(Event& event) {
    if (!hasMouseLocation(event)) return eventNotHandledErr;
    noteMouseEvent(event);
    const Point where = mouseLocation(event);
    Window* reachable = reachableWindowAt(where);
    TrackingAreaCrossings::mouseAt(reachable, where, keyModifiers(event));
    if (event.kind() == kEventMouseMoved) {
        CursorTracking::mouseMoved(reachable, where, keyModifiers(event));
    }
    if (event.kind() == kEventMouseDown) {
        // While a window is modal the menu bar is out of its reach too.
        if (ModalState::the().top()) {
            if (MenuBarLayout::inBar(where)) return noErr;
        } else if (MenuBarInput::track(event)) {
            return noErr;
        }
    }
    Window* window = WindowServer::the().windowAt(where);
    if (!window) return eventNotHandledErr;
    if (!InputRouting::withinModalReach(*window)) return noErr;
    setWindowLocation(event, window, rootLocation(*window, where));
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(window);  // a handler may dispose of it
    const bool wheel = event.kind() == kEventMouseWheelMoved;
    Dispatcher::send(event, wheel ? wheelTarget(*window, event) : *window);
    return noErr;
}

OSStatus routeKey(Event& event) {
    noteKeyEvent(event);
    if (event.kind() == kEventRawKeyDown && (keyModifiers(event) & cmdKey) &&
        !ModalState::the().top() && MenuBarInput::chooseItemForKey(event)) {
        return noErr;
    }
    // The dispatcher's standard handling sends it to the user focus.
    return eventNotHandledErr;
}

OSStatus route(Event& event) {
    // An event posted to a target goes there, as the standard handling sends it.
    if (event.parameters().contains(kEventParamPostTarget)) return eventNotHandledErr;
    switch (event.eventClass()) {
        case kEventClassMouse:
            return routeMouse(event);
        case kEventClassKeyboard:
            return routeKey(event);
        case kEventClassTextInput:
            return TextServicesInput::route(event);
        default:
            return eventNotHandledErr;
    }
}

}  // namespace

void InputRouting::install() {
    ApplicationTarget::the().setInputRouter(&route);
    PopUpMenuInput::install();
}

bool InputRouting::withinModalReach(const Window& window) {
    WindowRef modal = ModalState::the().top();
    if (!modal) return true;
    for (const Window* each = &window; each; each = each->parentWindow) {
        if (each == modal) return true;
    }
    return false;
}

}  // namespace qvplat
