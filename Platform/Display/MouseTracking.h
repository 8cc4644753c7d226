#pragma once
// Following the mouse while its button is held (the tracked input), in screen coordinates;
// also the mouse as the last event taken left it, which GetMouse and TrackMouseLocation answer
// from. Private to Platform/.

#include <optional>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/TrackedInput.h"

namespace qvplat {

class Event;

struct MouseStep {
    Point where;  // screen coordinates; nothing for a key
    UInt32 modifiers;
    bool pressed;
    bool released;
    // A key pressed meanwhile, with its character code.
    bool keyPressed = false;
    char key = 0;
};

// Besides the drags and the release: the next press (a menu left open between clicks waits
// for it), and key presses (an open menu takes its keys).
using MouseStepKinds = TrackedInputKinds;

// Waits for the next step; none when the loop is told to quit meanwhile or the time runs out,
// which ends the tracking as a release elsewhere would. `status` tells the two apart
// (eventLoopTimedOutErr for the time, eventLoopQuitErr for the quit).
std::optional<MouseStep> nextMouseStep(MouseStepKinds kinds = {},
                                       EventTimeout timeout = kEventDurationForever,
                                       OSStatus* status = nullptr);

struct MouseState {
    Point where{};  // screen coordinates
    bool buttonDown = false;
    UInt32 modifiers = 0;  // of the last mouse or key event
};

// Routing and tracking note every mouse event they take, and routing every key event: its
// modifiers are the keys held from then on.
void noteMouseEvent(const Event& event);
void noteKeyEvent(const Event& event);
const MouseState& lastMouseState();
// A script that is forgotten lets go of the button it held.
void forgetMouseButton();

}  // namespace qvplat
