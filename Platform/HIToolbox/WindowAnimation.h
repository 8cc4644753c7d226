#pragma once
// A change of a window that a person sees happen: stepped once a frame on the event loop's
// clock with how far it has come, from 0 to 1, the last step at 1 exactly, so nested loops,
// timers and tests see every state between. A timer steps it, or the caller that waits for its
// end. Private to Platform/.

#include <functional>
#include <memory>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"

namespace qvplat {

class WindowAnimation {
public:
    using Step = std::function<void(float progress)>;

    inline static constexpr EventTime kFrameInterval = 1.0 / 60;

    // Starts now; the first step comes a frame later. A duration of 0 steps to 1 at the first
    // frame. A step may destroy the animation.
    WindowAnimation(EventTime duration, Step step);
    // Stops it where it is, without a last step.
    ~WindowAnimation();
    WindowAnimation(const WindowAnimation&) = delete;
    WindowAnimation& operator=(const WindowAnimation&) = delete;

    bool running() const { return !ended_; }
    // Steps it from here to its end, timers firing between the frames; it ends even when called
    // from inside its own timer, which does not fire in a nested loop. Returns early if the
    // animation is destroyed meanwhile.
    void runToEnd();

private:
    static void fire(EventLoopTimerRef timer, void* userData);
    void step();

    Nanoseconds start_;
    Nanoseconds duration_;
    Step step_;
    EventLoopTimerRef timer_ = nullptr;
    bool ended_ = false;
    // Cleared when the animation is destroyed, for whoever is waiting on it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qvplat
