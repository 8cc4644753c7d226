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

std::optional<MouseStep> nextMouseStep(MouseStepKinds kinds, EventTimeout timeout,
                                       OSStatus* status) {
    TrackingEnd end = TrackingEnd::None;
    Owned<EventRef> taken = takeTrackedInput(kinds, timeout, &end);
    if (status) {
        *status = end == TrackingEnd::None       ? noErr
                  : end == TrackingEnd::TimedOut ? eventLoopTimedOutErr
                                                 : eventLoopQuitErr;
    }
    if (!taken) return std::nullopt;
    const Event& event = *taken.get();
    noteMouseEvent(event);
    const bool key = event.eventClass() == kEventClassKeyboard;
    return MouseStep{.where = key ? Point{} : mouseLocation(event),
                     .modifiers = keyModifiers(event),
                     .pressed = !key && event.kind() == kEventMouseDown,
                     .released = !key && event.kind() == kEventMouseUp,
                     .keyPressed = key,
                     .key = key ? keyCharCode(event) : '\0'};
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
            nextMouseStep({}, inTimeout, &status);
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
