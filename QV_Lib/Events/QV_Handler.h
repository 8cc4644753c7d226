#pragma once
// The base of every framework object that takes events through one installed handler (the
// window, and through it the dialog and the drawer), with the framework's command calls and
// the helpers that let the event loop run for a while.
//
// Nothing thrown by a handler reaches the event manager: the installed callback reports it
// with an error alert and answers that the event was not handled, so the standard handling
// goes on.

#include <exception>

#include "Platform/Events/CarbonEvents.h"

class QV_Handler {
public:
    QV_Handler() = default;
    QV_Handler(const QV_Handler&) = delete;
    QV_Handler& operator=(const QV_Handler&) = delete;
    // Removes the handler, so no later event reaches a destroyed object.
    virtual ~QV_Handler();

    // Derived classes answer noErr for an event they consumed and eventNotHandledErr for one
    // the next handler is to get; the base passes every event on.
    virtual OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event);

    // Installs the handler for the command events (process and update status); once per
    // object.
    OSStatus InstallHandler(EventTargetRef target);
    // -1 when no handler is installed yet.
    OSStatus AddEventTypes(ItemCount count, const EventTypeSpec* list);

    static OSStatus sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
    // Runs a handler's work as sEventHandler does: what it throws is shown as an error alert
    // and answered with eventNotHandledErr. For the framework's other trampolines.
    template <class Work>
    static OSStatus Guarded(Work work) {
        try {
            return work();
        } catch (...) {
            ReportError(std::current_exception());
        }
        return eventNotHandledErr;
    }

    // Handled before the call returns. A null command record is refused with paramErr, by
    // both forms.
    static OSStatus SendCommand(const HICommand* command);
    static OSStatus SendCommand(UInt32 commandID);
    // Handled later, when the event loop takes the event from the queue.
    static OSStatus PostCommand(const HICommand* command, EventPriority priority);
    static OSStatus PostCommand(UInt32 commandID, EventPriority priority);

    // Made on the first install and kept for the life of the process.
    static EventHandlerUPP sEventHandlerUPP;

    EventHandlerRef mHandler = nullptr;

private:
    // Shows what escaped as the fatal-error alert (QV_Alert::DoError with the QV_Error, or
    // with none for anything else). Defined with the alerts in QV_Lib/Windows, which stand
    // above this layer: the window classes there derive from this base, so this is the one
    // call of the events layer answered from above.
    static void ReportError(std::exception_ptr escaped);
};

// Seconds since start-up, from the microsecond counter.
double GetTickEventTime();
// Lets the event loop dispatch events for about `seconds`; kEventDurationForever stands for
// 1440 seconds. Returns early when the loop times out or fails.
void DoEventIdle(double seconds);
// Dispatches every event already waiting, without waiting for more; answers the last status
// of ReceiveNextEvent (eventLoopTimedOutErr once the queue is empty).
OSStatus DoEventFlush();
