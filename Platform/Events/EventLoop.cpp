#include "Platform/Events/EventLoop.h"

#include <algorithm>
#include <utility>

#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventDispatcherTarget.h"
#include "Platform/Events/EventQueue.h"
#include "Platform/Events/Timers.h"

namespace qvplat {

EventLoop& EventLoop::main() {
    static auto* loop = new EventLoop;
    return *loop;
}

OSStatus EventLoop::receive(ItemCount numTypes, const EventTypeSpec* list, EventTimeout timeout,
                            bool pull, EventRef* outEvent, const std::function<bool()>& stop) {
    if ((pull && !outEvent) || (numTypes > 0 && !list)) return paramErr;
    // One reading of the clock serves the deadline and the first look for due timers, so a
    // receive that finds an event waiting reads it only once.
    Nanoseconds now = Clock::current().now();
    const Nanoseconds deadline = later(now, toDuration(timeout));
    EventQueue& queue = EventQueue::main();
    for (;;) {
        Timers::the().fireDue(now);
        if (quitRequested_) {
            quitRequested_ = false;
            return eventLoopQuitErr;
        }
        if (Event* event = queue.first(numTypes, list)) {
            if (pull) queue.take(*event);
            if (outEvent) *outEvent = event;
            return noErr;
        }
        if (stop && stop()) return eventLoopQuitErr;
        // Read again: the timers' procs take time of their own.
        if (Clock::current().now() >= deadline) return eventLoopTimedOutErr;
        wait(std::min(deadline, Timers::the().nextFireTime()));
        now = Clock::current().now();
    }
}

void EventLoop::wait(Nanoseconds deadline) {
    if (beforeWaiting_) beforeWaiting_();
    if (input_) {
        input_->waitForInput(deadline);
    } else {
        Clock::current().waitUntil(deadline);
    }
}

void EventLoop::idleUntil(Nanoseconds deadline, const std::function<bool()>& stop) {
    for (;;) {
        Timers::the().fireDue(Clock::current().now());
        if ((stop && stop()) || Clock::current().now() >= deadline) return;
        wait(std::min(deadline, Timers::the().nextFireTime()));
    }
}

void EventLoop::dispatch(Event& event) {
    Dispatcher::send(event, EventDispatcherTarget::the(), kEventTargetDontPropagate);
}

bool EventLoop::runUntil(const std::function<bool()>& done, EventTimeout limit) {
    Nanoseconds deadline = deadlineAfter(limit);
    while (!done()) {
        Nanoseconds now = Clock::current().now();
        if (now > deadline) return false;
        EventTimeout left =
            deadline == kNoDeadline ? kEventDurationForever : toSeconds(deadline - now);
        EventRef event = nullptr;
        OSStatus status = receive(0, nullptr, left, true, &event, done);
        if (status == noErr) {
            dispatch(*event);
            event->release();
        } else if (status == eventLoopTimedOutErr) {
            return done();
        }
    }
    return true;
}

void EventLoop::runApplication() {
    ++applicationRuns_;
    quitApplication_ = false;
    runUntil([this] { return quitApplication_; });
    quitApplication_ = false;
    --applicationRuns_;
}

void EventLoop::quitApplication() {
    if (applicationRuns_ > 0) quitApplication_ = true;
}

InputSource* EventLoop::setInputSource(InputSource* source) {
    return std::exchange(input_, source);
}

}  // namespace qvplat

using qvplat::EventLoop;

EventLoopRef GetCurrentEventLoop() { return &EventLoop::main(); }

EventLoopRef GetMainEventLoop() { return &EventLoop::main(); }

OSStatus ReceiveNextEvent(ItemCount numTypes, const EventTypeSpec* list, EventTimeout timeout,
                          Boolean pullEvent, EventRef* outEvent) {
    return EventLoop::main().receive(numTypes, list, timeout, pullEvent, outEvent);
}

OSStatus QuitEventLoop(EventLoopRef loop) {
    if (!loop) return paramErr;
    loop->quit();
    return noErr;
}

void RunApplicationEventLoop() {
    InstallStandardEventHandler(GetApplicationEventTarget());
    EventLoop::main().runApplication();
}

void QuitApplicationEventLoop() { EventLoop::main().quitApplication(); }
