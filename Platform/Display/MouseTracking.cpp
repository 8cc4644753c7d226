#include "Platform/Display/MouseTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/MacWindows.h"

namespace qvplat {
namespace {

MouseState gMouse;

// A window's port has the top-left of the window's content at (0, 0); other ports take
// screen coordinates.
Point toPort(CGrafPtr port, Point screen) {
    WindowRef window = port ? GetWindowFromPort(port) : nullptr;
    Rect content{};
    if (!window || GetWindowBounds(window, kWindowContentRgn, &content) != noErr) return screen;
    return Point{.v = static_cast<short>(screen.v - content.top),
                 .h = static_cast<short>(screen.h - content.left)};
}

}  // namespace

std::optional<MouseStep> nextMouseStep(MouseSteps steps, EventTimeout timeout, OSStatus* status) {
    static constexpr EventTypeSpec kTypes[] = {{kEventClassMouse, kEventMouseDragged},
                                               {kEventClassMouse, kEventMouseUp},
                                               {kEventClassMouse, kEventMouseDown}};
    const ItemCount count = steps == MouseSteps::AlsoPresses ? 3 : 2;
    EventRef taken = nullptr;
    OSStatus received = EventLoop::main().receive(count, kTypes, timeout, true, &taken);
    if (status) *status = received;
    if (received != noErr) return std::nullopt;
    Owned<EventRef> event(taken);
    noteMouseEvent(*taken);
    return MouseStep{.where = mouseLocation(*taken),
                     .modifiers = keyModifiers(*taken),
                     .pressed = taken->kind() == kEventMouseDown,
                     .released = taken->kind() == kEventMouseUp};
}

void noteMouseEvent(const Event& event) {
    if (event.eventClass() != kEventClassMouse || !hasMouseLocation(event)) return;
    gMouse.where = mouseLocation(event);
    gMouse.modifiers = keyModifiers(event);
    if (event.kind() == kEventMouseDown) gMouse.buttonDown = true;
    if (event.kind() == kEventMouseUp) gMouse.buttonDown = false;
}

void noteKeyEvent(const Event& event) {
    if (event.eventClass() == kEventClassKeyboard) gMouse.modifiers = keyModifiers(event);
}

const MouseState& lastMouseState() { return gMouse; }

void forgetMouseButton() { gMouse.buttonDown = false; }

}  // namespace qvplat

void GetMouse(Point* mouseLoc) {
    if (mouseLoc) *mouseLoc = qvplat::toPort(GetQDGlobalsThePort(), qvplat::lastMouseState().where);
}

UInt32 GetCurrentKeyModifiers() { return qvplat::lastMouseState().modifiers; }

OSStatus TrackMouseLocationWithOptions(GrafPtr inPort, OptionBits, EventTimeout inTimeout,
                                       Point* outPt, UInt32* outModifiers,
                                       MouseTrackingResult* outResult) {
    using namespace qvplat;
    if (!outPt || !outResult) return paramErr;
    CGrafPtr port = inPort ? inPort : GetQDGlobalsThePort();
    MouseTrackingResult result = kMouseTrackingMouseUp;
    OSStatus status = noErr;
    if (lastMouseState().buttonDown) {
        std::optional<MouseStep> step =
            nextMouseStep(MouseSteps::DragsAndRelease, inTimeout, &status);
        if (step) {
            result = step->released ? kMouseTrackingMouseUp : kMouseTrackingMouseDragged;
        } else if (status == eventLoopTimedOutErr) {
            result = kMouseTrackingTimedOut;
            status = noErr;
        }
    }
    *outPt = toPort(port, lastMouseState().where);
    if (outModifiers) *outModifiers = lastMouseState().modifiers;
    *outResult = result;
    return status;
}

OSStatus TrackMouseLocation(GrafPtr inPort, Point* outPt, MouseTrackingResult* outResult) {
    return TrackMouseLocationWithOptions(inPort, 0, kEventDurationForever, outPt, nullptr,
                                         outResult);
}
