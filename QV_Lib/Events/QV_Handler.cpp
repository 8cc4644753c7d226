#include "QV_Lib/Events/QV_Handler.h"

#include <iterator>

#include "QV_Lib/Events/QV_CarbonEvent.h"

namespace {

constexpr EventTypeSpec kCommandEvents[] = {
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassCommand, kEventCommandUpdateStatus},
};

// The toolbox's duration for waiting without end, and what the idle loop waits instead.
constexpr double kForever = -1.0;
constexpr double kLongestIdle = 1440.0;

HICommand commandFor(UInt32 commandID) {
    return HICommand{.attributes = 0, .commandID = commandID, .menu = {}};
}

// Sends an event taken from the queue as the application's loop would, and lets it go.
void dispatch(EventRef event) {
    SendEventToEventTargetWithOptions(event, GetEventDispatcherTarget(), kEventTargetDontPropagate);
    ReleaseEvent(event);
}

}  // namespace

EventHandlerUPP QV_Handler::sEventHandlerUPP = nullptr;

QV_Handler::~QV_Handler() {
    if (!mHandler) return;
    RemoveEventHandler(mHandler);
    mHandler = nullptr;
}

OSStatus QV_Handler::EventHandler(EventHandlerCallRef, EventRef) { return eventNotHandledErr; }

OSStatus QV_Handler::InstallHandler(EventTargetRef target) {
    if (!sEventHandlerUPP) sEventHandlerUPP = NewEventHandlerUPP(sEventHandler);
    return InstallEventHandler(target, sEventHandlerUPP, std::size(kCommandEvents), kCommandEvents,
                               this, &mHandler);
}

OSStatus QV_Handler::AddEventTypes(ItemCount count, const EventTypeSpec* list) {
    if (!mHandler) return -1;
    return AddEventTypesToHandler(mHandler, count, list);
}

OSStatus QV_Handler::sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (!userData) return eventNotHandledErr;
    return Guarded(
        [&] { return static_cast<QV_Handler*>(userData)->EventHandler(callRef, event); });
}

OSStatus QV_Handler::SendCommand(const HICommand* command) { return ProcessHICommand(command); }

OSStatus QV_Handler::SendCommand(UInt32 commandID) {
    const HICommand command = commandFor(commandID);
    return SendCommand(&command);
}

OSStatus QV_Handler::PostCommand(const HICommand* command, EventPriority priority) {
    if (!command) return paramErr;
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    event.SetParameter(kEventParamDirectObject, *command);
    return PostEventToQueue(GetCurrentEventQueue(), event.mEvent, priority);
}

OSStatus QV_Handler::PostCommand(UInt32 commandID, EventPriority priority) {
    const HICommand command = commandFor(commandID);
    return PostCommand(&command, priority);
}

double GetTickEventTime() {
    UnsignedWide microseconds{};
    Microseconds(&microseconds);
    return (microseconds.hi * 4294967296.0 + microseconds.lo) / 1000000.0;
}

void DoEventIdle(double seconds) {
    double remaining = seconds == kForever ? kLongestIdle : seconds;
    while (remaining >= 0.0) {
        const double start = GetTickEventTime();
        EventRef event = nullptr;
        OSStatus status = ReceiveNextEvent(0, nullptr, remaining, kEventRemoveFromQueue, &event);
        if (status != noErr && status != eventLoopQuitErr) return;
        if (status == noErr) dispatch(event);
        remaining -= GetTickEventTime() - start;
    }
}

OSStatus DoEventFlush() {
    for (;;) {
        EventRef event = nullptr;
        OSStatus status =
            ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &event);
        if (status != noErr) return status;
        dispatch(event);
    }
}
