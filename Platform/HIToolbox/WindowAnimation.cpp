#include "Platform/HIToolbox/WindowAnimation.h"

#include <algorithm>

#include "Platform/Events/EventLoop.h"

namespace qvplat {

WindowAnimation::WindowAnimation(EventTime duration, Step step)
    : start_(Clock::current().now()),
      duration_(toNanoseconds(std::max(duration, 0.0))),
      step_(std::move(step)) {
    InstallEventLoopTimer(GetMainEventLoop(), kFrameInterval, kFrameInterval,
                          &WindowAnimation::fire, this, &timer_);
}

WindowAnimation::~WindowAnimation() {
    *alive_ = false;
    if (timer_) RemoveEventLoopTimer(timer_);
}

void WindowAnimation::runToEnd() {
    if (timer_) RemoveEventLoopTimer(timer_);
    timer_ = nullptr;
    const std::shared_ptr<bool> alive = alive_;
    const Nanoseconds frame = toNanoseconds(kFrameInterval);
    while (*alive && !ended_) {
        const Nanoseconds next = later(Clock::current().now(), frame);
        EventLoop::main().idleUntil(next, [&] { return !*alive; });
        if (!*alive) return;
        step();
    }
}

void WindowAnimation::fire(EventLoopTimerRef, void* userData) {
    static_cast<WindowAnimation*>(userData)->step();
}

void WindowAnimation::step() {
    const Nanoseconds elapsed = Clock::current().now() - start_;
    const float progress =
        duration_ <= 0 || elapsed >= duration_
            ? 1.0f
            : static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration_));
    if (progress >= 1.0f) {
        ended_ = true;
        if (timer_) RemoveEventLoopTimer(timer_);
        timer_ = nullptr;
    }
    // The step may destroy the animation: it runs from a copy, and nothing here comes after.
    Step step = step_;
    step(progress);
}

}  // namespace qvplat
