#pragma once
// Following the mouse while its button is held: the drags and the release that come next,
// taken from the queue before anything else sees them, as the platform's tracking loops do.
// Private to Platform/.

#include <optional>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

struct MouseStep {
    Point where;  // screen coordinates
    UInt32 modifiers;
    bool pressed;
    bool released;
};

// A menu left open between clicks waits for the next press as well.
enum class MouseSteps { DragsAndRelease, AlsoPresses };

// Waits for the next step; none when the loop is told to quit meanwhile or the time runs out,
// which ends the tracking as a release elsewhere would.
std::optional<MouseStep> nextMouseStep(MouseSteps steps = MouseSteps::DragsAndRelease,
                                       EventTimeout timeout = kEventDurationForever);

}  // namespace qvplat
