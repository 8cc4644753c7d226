#include "Platform/Display/CursorTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool inContent(const Window& window, Point where) {
    const Rect content = window.contentBounds();
    return where.v >= content.top && where.v < content.bottom && where.h >= content.left &&
           where.h < content.right;
}

}  // namespace

void CursorTracking::mouseMoved(Window* window, Point where, UInt32 modifiers) {
    if (!window || !window->isActive() || !inContent(*window, where)) {
        SetThemeCursor(kThemeArrowCursor);
        return;
    }
    Owned<EventRef> event(
        Event::create(kEventClassWindow, kEventWindowCursorChange, GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
    parameters.set(kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    window->sendWindowEvent(*event.get());
}

OSStatus CursorTracking::standardHandler(Window& window, Event& cursorChange) {
    Point where{};
    UInt32 modifiers = 0;
    cursorChange.parameters().get(kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where,
                                  nullptr, &where);
    cursorChange.parameters().get(kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                                  nullptr, &modifiers);
    const HIPoint inRoot = rootLocation(window, where);
    View* view = View::cast(FindControlUnderMouse(
        Point{.v = static_cast<short>(inRoot.y), .h = static_cast<short>(inRoot.x)}, &window,
        nullptr));
    OSStatus answer = eventNotHandledErr;
    if (view) {
        Owned<EventRef> ask(
            Event::create(kEventClassControl, kEventControlSetCursor, GetCurrentEventTime(), 0));
        EventParameters& parameters = ask.get()->parameters();
        const HIPoint inView = view->fromRoot(inRoot);
        parameters.set(kEventParamMouseLocation, typeHIPoint, sizeof inView, &inView);
        parameters.set(kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
        answer = Dispatcher::send(*ask.get(), *view);
    }
    if (answer != noErr) SetThemeCursor(kThemeArrowCursor);
    return noErr;
}

}  // namespace qvplat
