#pragma once
// The host's busy indicator at the end of the status line: an arc that turns while a tool
// says it is busy, nothing while it is not.

#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"

class ChasingArrows {
public:
    // A view in the window's content at `bounds`, hidden until shown.
    ChasingArrows(WindowRef window, const Rect& bounds);
    ~ChasingArrows();
    ChasingArrows(const ChasingArrows&) = delete;
    ChasingArrows& operator=(const ChasingArrows&) = delete;

    void setVisible(bool visible);
    bool visible() const { return timer_ != nullptr; }
    HIViewRef view() const { return view_; }
    // Which of its steps the arc is at; each turn of the timer moves it one on.
    int phase() const { return phase_; }

private:
    static OSStatus drawHandler(EventHandlerCallRef, EventRef event, void* self);
    static void turn(EventLoopTimerRef, void* self);

    HIViewRef view_ = nullptr;
    EventHandlerRef handler_ = nullptr;
    EventLoopTimerRef timer_ = nullptr;
    int phase_ = 0;
};
