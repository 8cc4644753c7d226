#pragma once
// The main thread's event loop: waiting for events on the one clock while timers fire, the
// application loop and quitting. Private to Platform/.

#include <functional>
#include <utility>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"

namespace qvplat {

class Event;

// Where the loop waits when it has nothing to do: the window server installs one that turns
// input arriving before the deadline into posted events. It returns at the deadline, or
// earlier once it has posted something, and reads the same clock as the loop.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void waitForInput(Nanoseconds deadline) = 0;
};

class EventLoop {
public:
    static EventLoop& main();

    // ReceiveNextEvent. `stop`, checked whenever timers have run, ends the wait with
    // eventLoopQuitErr, so a loop quit from a timer does not wait on for its timeout.
    OSStatus receive(ItemCount numTypes, const EventTypeSpec* list, EventTimeout timeout, bool pull,
                     EventRef* outEvent, const std::function<bool()>& stop = {});
    // The next receive, or the one waiting now, ends with eventLoopQuitErr.
    void quit() { quitRequested_ = true; }

    // Takes events and sends them to the event dispatcher until `done` holds; answers
    // whether it held before `limit` seconds passed. For tests and nested loops.
    bool runUntil(const std::function<bool()>& done, EventTimeout limit = kEventDurationForever);
    // Lets the loop's time pass until the deadline, timers firing and input arriving, without
    // taking any event: a synchronous animation waits this way, and what a person does
    // meanwhile waits in the queue. `stop`, checked whenever timers have run, ends it early.
    void idleUntil(Nanoseconds deadline, const std::function<bool()>& stop = {});
    // Sends an event taken from the queue to the event dispatcher target.
    static void dispatch(Event& event);

    void runApplication();
    void quitApplication();
    bool applicationLoopRunning() const { return applicationRuns_ > 0; }

    // Returns the source it replaces; null waits on the clock alone.
    InputSource* setInputSource(InputSource* source);
    // Runs each time the loop is about to wait: the window server draws what handlers
    // invalidated, so the screen is up to date whenever nothing is left to do.
    void setBeforeWaiting(std::function<void()> work) { beforeWaiting_ = std::move(work); }

private:
    EventLoop() = default;
    void wait(Nanoseconds deadline);

    bool quitRequested_ = false;
    int applicationRuns_ = 0;
    bool quitApplication_ = false;
    InputSource* input_ = nullptr;
    std::function<void()> beforeWaiting_;
};

}  // namespace qvplat
