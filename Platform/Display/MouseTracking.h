#pragma once
// Following the mouse while its button is held (TrackedInput), in screen coordinates.
// Private to Platform/.

#include <optional>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/TrackedInput.h"

namespace qvplat {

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
// which ends the tracking as a release elsewhere would.
std::optional<MouseStep> nextMouseStep(MouseStepKinds kinds = {},
                                       EventTimeout timeout = kEventDurationForever);

}  // namespace qvplat
