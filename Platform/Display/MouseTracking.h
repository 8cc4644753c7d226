#pragma once
// Following the mouse while its button is held: the drags and the release that come next,
// taken from the queue before anything else sees them, as the platform's tracking loops do.
// Private to Platform/.

#include <optional>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

struct MouseStep {
    Point where;  // screen coordinates
    UInt32 modifiers;
    bool released;
};

// Waits for the next drag or release; none when the loop is told to quit meanwhile, which
// ends the tracking as a release elsewhere would.
std::optional<MouseStep> nextMouseStep();

}  // namespace qvplat
