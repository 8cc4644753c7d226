#pragma once
// The event manager: events and their parameters, event targets and their handler chains,
// the event queue, the event loop and its timers, application-modal state, commands and the
// clock. Everything runs on the main thread.
//
// Where it deliberately does less than the platform documents:
// - GetEventParameter coerces only the pairs listed at it: no floating-point numbers, no
//   four-character codes, and no text into a typeCFStringRef, which a Get call would have to
//   hand out as a string its caller does not own.
// - The application's standard handler knows the quit command alone among the standard
//   commands; hiding, the about box and window cycling are left to the application.
// - There are no mouse tracking regions, so kEventMouseEntered and kEventMouseExited (with
//   kEventParamMouseTrackingRef) are never sent; views learn of the mouse through tracking
//   areas (HIViewNewTrackingArea), which cover the whole of what shows of their view and are
//   crossed as the mouse moves, not when a view moves under a mouse at rest.
// - The wheel sends kEventMouseWheelMoved alone, in whole steps along one axis.

#include <cstddef>

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/Events/EventCodes.h"
#include "Platform/Events/ToolboxTypes.h"

namespace qvplat {
class Event;
class EventTarget;
class HandlerCall;
class EventQueue;
class EventLoop;
}  // namespace qvplat

typedef qvplat::Event* EventRef;
typedef qvplat::EventTarget* EventTargetRef;
typedef qvplat::HandlerCall* EventHandlerCallRef;
typedef qvplat::EventQueue* EventQueueRef;
typedef qvplat::EventLoop* EventLoopRef;
// Handlers and timers are named by ids that are never reused, so a reference to one that
// is gone is answered with an error instead of reaching freed memory.
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventLoopTimerRef* EventLoopTimerRef;

// Times and durations in seconds, on the clock that starts at system start-up.
typedef double EventTime;
typedef EventTime EventTimeout;
typedef EventTime EventTimerInterval;

inline constexpr EventTime kEventDurationSecond = 1.0;
inline constexpr EventTime kEventDurationMillisecond = kEventDurationSecond / 1000;
inline constexpr EventTime kEventDurationMicrosecond = kEventDurationSecond / 1000000;
inline constexpr EventTime kEventDurationNanosecond = kEventDurationSecond / 1000000000;
inline constexpr EventTime kEventDurationMinute = kEventDurationSecond * 60;
inline constexpr EventTime kEventDurationHour = kEventDurationMinute * 60;
inline constexpr EventTime kEventDurationDay = kEventDurationHour * 24;
inline constexpr EventTime kEventDurationNoWait = 0.0;
inline constexpr EventTime kEventDurationForever = -1.0;

// The modifier keys in their classic 16-bit form (kEventParamKeyModifiers' low bits).
typedef UInt16 EventModifiers;

// The classic event record, which the event loop never makes: a caller fills one in to tell
// TrackDrag where the press was (screen coordinates) and which keys were held.
typedef UInt16 EventKind;
struct EventRecord {
    EventKind what;
    UInt32 message;
    UInt32 when;
    Point where;
    EventModifiers modifiers;
};

typedef UInt32 EventAttributes;
enum : EventAttributes {
    kEventAttributeNone = 0,
    kEventAttributeUserEvent = 1 << 0,
    kEventAttributeMonitored = 1 << 3,
};

typedef SInt16 EventPriority;
enum : EventPriority {
    kEventPriorityLow = 0,
    kEventPriorityStandard = 1,
    kEventPriorityHigh = 2,
};

// Send options.
enum : OptionBits {
    kEventTargetDontPropagate = 1 << 0,
};

enum : Boolean {
    kEventLeaveInQueue = false,
    kEventRemoveFromQueue = true,
};

typedef OSType EventParamName;
typedef OSType EventParamType;

struct EventTypeSpec {
    OSType eventClass;
    UInt32 eventKind;
};

// The microsecond counter as two halves, low word first on this little-endian platform.
struct UnsignedWide {
    UInt32 lo;
    UInt32 hi;
};

// A command and where it came from. The fields keep the platform's order; references are
// pointer-sized, so the record is 24 bytes here.
enum : UInt32 {
    kHICommandFromMenu = 1 << 0,
    kHICommandFromControl = 1 << 1,
    kHICommandFromWindow = 1 << 2,
};

struct HICommand {
    UInt32 attributes;
    UInt32 commandID;
    struct {
        MenuRef menuRef;
        MenuItemIndex menuItemIndex;
    } menu;
};

struct HICommandExtended {
    UInt32 attributes;
    UInt32 commandID;
    union {
        ControlRef control;
        WindowRef window;
        struct {
            MenuRef menuRef;
            MenuItemIndex menuItemIndex;
        } menu;
        HIObjectRef hiObject;
    } source;
};

static_assert(offsetof(HICommand, attributes) == 0);
static_assert(offsetof(HICommand, commandID) == 4);
static_assert(offsetof(HICommand, menu.menuRef) == 8);
static_assert(offsetof(HICommand, menu.menuItemIndex) == 16);
static_assert(sizeof(HICommand) == 24);
static_assert(offsetof(HICommandExtended, source.control) == 8);
static_assert(offsetof(HICommandExtended, source.menu.menuItemIndex) == 16);
static_assert(sizeof(HICommandExtended) == sizeof(HICommand));

// Inline input: an input method's active input area comes in
// kEventTextInputUpdateActiveInputArea as UTF-16 text (kEventParamTextInputSendText), the
// number of its bytes already confirmed (kEventParamTextInputSendFixLen, -1 for all of them)
// and how its stretches are shown (kEventParamTextInputSendHiliteRng). Range offsets count
// bytes of that UTF-16 text.
enum : SInt16 {
    kTSMHiliteCaretPosition = 1,
    kTSMHiliteRawText = 2,
    kTSMHiliteSelectedRawText = 3,
    kTSMHiliteConvertedText = 4,
    kTSMHiliteSelectedConvertedText = 5,
    kTSMHiliteBlockFillText = 6,
    kTSMHiliteOutlineText = 7,
    kTSMHiliteSelectedText = 8,
    kTSMHiliteNoHilite = 9,
};

struct TextRange {
    SInt32 fStart;
    SInt32 fEnd;
    SInt16 fHiliteStyle;
};

// fNumOfRanges ranges follow one another; the parameter's size covers them all.
struct TextRangeArray {
    SInt16 fNumOfRanges;
    TextRange fRange[1];
};

static_assert(sizeof(TextRange) == 12);
static_assert(offsetof(TextRangeArray, fRange) == 4);

// Procedure pointers: here a universal procedure pointer is the function pointer itself.
typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef callRef, EventRef event,
                                        void* userData);
typedef EventHandlerProcPtr EventHandlerUPP;
typedef void (*EventLoopTimerProcPtr)(EventLoopTimerRef timer, void* userData);
typedef EventLoopTimerProcPtr EventLoopTimerUPP;

EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc);
void DisposeEventHandlerUPP(EventHandlerUPP upp);
EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc);
void DisposeEventLoopTimerUPP(EventLoopTimerUPP upp);

// Events. A time of 0 stands for the current event time.
OSStatus CreateEvent(CFAllocatorRef allocator, OSType eventClass, UInt32 kind, EventTime when,
                     EventAttributes attributes, EventRef* outEvent);
EventRef CopyEvent(EventRef event);
EventRef RetainEvent(EventRef event);
void ReleaseEvent(EventRef event);
ItemCount GetEventRetainCount(EventRef event);
OSType GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
EventTime GetEventTime(EventRef event);
OSStatus SetEventTime(EventRef event, EventTime when);
EventAttributes GetEventAttributes(EventRef event);

// Parameters. The getter takes typeWildCard for any type; it writes the actual type and size
// when asked, and answers errDataSizeMismatch, leaving the buffer alone, when the buffer is
// smaller than the value. Strings, other Core Foundation objects and events stored as
// parameters are retained by the event until it is destroyed or the parameter replaced.
//
// Asked for another type than the stored one, the getter coerces, and the actual type and size
// are the coerced value's: typeQDPoint and typeHIPoint, typeQDRectangle and typeHIRect (a float
// coordinate becomes the pixel it falls in, rounded down, and one beyond QuickDraw's range is
// refused), the integer types and typeBoolean among themselves (a value the other type cannot
// hold, and any number but 0 or 1 as a Boolean, is refused), typeChar (the system encoding),
// typeUnicodeText and typeUTF8Text among themselves and out of a typeCFStringRef (a character
// the narrow encoding lacks is refused). Any other pair answers errAECoercionFail.
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data);
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize,
                           ByteCount* outActualSize, void* outData);
OSStatus RemoveEventParameter(EventRef event, EventParamName name);

// Targets and handlers. Handlers run newest first; a handler that answers
// eventNotHandledErr passes the event on to the next one, then to the target's standard
// handler, then (unless kEventTargetDontPropagate) to the target's parent.
EventTargetRef GetApplicationEventTarget();
EventTargetRef GetEventDispatcherTarget();
EventTargetRef GetUserFocusEventTarget();

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outHandler);
OSStatus RemoveEventHandler(EventHandlerRef handler);
OSStatus AddEventTypesToHandler(EventHandlerRef handler, ItemCount numTypes,
                                const EventTypeSpec* list);
OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, ItemCount numTypes,
                                     const EventTypeSpec* list);
OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event);

// The standard handler of the application target (RunApplicationEventLoop installs it too):
// menu tracking, with presses in the menu bar and command keys, the routing of input taken from
// the queue to the window under the mouse, and the quit command, which ends the application
// loop. Until it is installed the event dispatcher sends mouse events to the application and
// keys and commands to the user focus, and nothing more. On a window target it installs the
// standard window handler, as kWindowStandardHandlerAttribute does; every other target has its
// standard handling always.
OSStatus InstallStandardEventHandler(EventTargetRef target);

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);
OSStatus SendEventToEventTargetWithOptions(EventRef event, EventTargetRef target,
                                           OptionBits options);

// Commands go to the user focus, which falls back to the application.
OSStatus ProcessHICommand(const HICommand* command);

// The queue. Events come out by priority, then in the order they were posted; posting takes
// a reference of its own.
EventQueueRef GetCurrentEventQueue();
EventQueueRef GetMainEventQueue();
OSStatus PostEventToQueue(EventQueueRef queue, EventRef event, EventPriority priority);
OSStatus RemoveEventFromQueue(EventQueueRef queue, EventRef event);
Boolean IsEventInQueue(EventQueueRef queue, EventRef event);
ItemCount GetNumEventsInQueue(EventQueueRef queue);
OSStatus FlushEventQueue(EventQueueRef queue);
OSStatus FlushEventsMatchingListFromQueue(EventQueueRef queue, ItemCount numTypes,
                                          const EventTypeSpec* list);

// The loop. ReceiveNextEvent waits up to the timeout for an event of one of the types (all
// types for an empty list), firing timers meanwhile; a pulled event belongs to the caller.
// A timeout that is negative (kEventDurationForever), NaN or past the clock's range (some 292
// years) waits for ever.
EventLoopRef GetCurrentEventLoop();
EventLoopRef GetMainEventLoop();
OSStatus ReceiveNextEvent(ItemCount numTypes, const EventTypeSpec* list, EventTimeout timeout,
                          Boolean pullEvent, EventRef* outEvent);
OSStatus QuitEventLoop(EventLoopRef loop);
// Installs the application's standard handler, then dispatches until QuitApplicationEventLoop.
void RunApplicationEventLoop();
void QuitApplicationEventLoop();

// Timers fire from the event loop, in every nested loop on the main thread. An interval of 0
// fires once; kEventDurationForever as the next fire time stops a timer until it is set again.
// Durations are read as the loop reads its timeout: a delay or next fire time that is for ever
// never fires, and an interval that is for ever never repeats.
OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay,
                               EventTimerInterval interval, EventLoopTimerUPP proc, void* userData,
                               EventLoopTimerRef* outTimer);
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire);
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);

// Application-modal state, kept as a stack of windows that the window manager reads.
OSStatus BeginAppModalStateForWindow(WindowRef window);
OSStatus EndAppModalStateForWindow(WindowRef window);
OSStatus RunAppModalLoopForWindow(WindowRef window);
OSStatus QuitAppModalLoopForWindow(WindowRef window);

// The clock.
void Microseconds(UnsignedWide* microseconds);
UInt32 TickCount();
EventTime GetCurrentEventTime();
// The caret's blink interval, and the longest pause between the clicks of a double click, in
// ticks.
UInt32 GetCaretTime();
UInt32 GetDblTime();
