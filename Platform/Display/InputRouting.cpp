#include "Platform/Display/InputRouting.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Display/MenuBarInput.h"
#include "Platform/Display/MouseTracking.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventDispatcherTarget.h"
#include "Platform/Events/ModalState.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

OSStatus routeMouse(Event& event) {
    if (!hasMouseLocation(event)) return eventNotHandledErr;
    noteMouseEvent(event);
    const Point where = mouseLocation(event);
    if (event.kind() == kEventMouseDown && MenuBarInput::track(event)) return noErr;
    Window* window = WindowServer::the().windowAt(where);
    if (!window) return eventNotHandledErr;
    if (!InputRouting::withinModalReach(*window)) return noErr;
    setWindowLocation(event, window, rootLocation(*window, where));
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(window);  // a handler may dispose of it
    Dispatcher::send(event, *window);
    return noErr;
}

OSStatus routeKey(Event& event) {
    if (event.kind() == kEventRawKeyDown && (keyModifiers(event) & cmdKey) &&
        MenuBarInput::chooseItemForKey(event)) {
        return noErr;
    }
    // The dispatcher's standard handling sends it to the user focus.
    return eventNotHandledErr;
}

OSStatus route(EventHandlerCallRef, EventRef event, void*) {
    // An event posted to a target goes there, as the standard handling sends it.
    if (event->parameters().contains(kEventParamPostTarget)) return eventNotHandledErr;
    switch (event->eventClass()) {
        case kEventClassMouse:
            return routeMouse(*event);
        case kEventClassKeyboard:
            return routeKey(*event);
        default:
            return eventNotHandledErr;
    }
}

}  // namespace

void InputRouting::install() {
    static bool installed = false;
    if (installed) return;
    static constexpr EventTypeSpec kInput[] = {
        {kEventClassMouse, kEventMouseDown},
        {kEventClassMouse, kEventMouseUp},
        {kEventClassMouse, kEventMouseDragged},
        {kEventClassMouse, kEventMouseMoved},
        {kEventClassKeyboard, kEventRawKeyDown},
        {kEventClassKeyboard, kEventRawKeyRepeat},
        {kEventClassKeyboard, kEventRawKeyUp},
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
        {kEventClassCommand, kEventCommandProcess},
    };
    installed = InstallEventHandler(&EventDispatcherTarget::the(), &route, std::size(kInput),
                                    kInput, nullptr, nullptr) == noErr;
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
