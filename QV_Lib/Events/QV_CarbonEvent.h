#pragma once
// An event as the framework holds it: one reference on a platform event, the targets it is
// sent to, and one typed accessor per kind of parameter value, so that callers never pass a
// type code or a size by hand. It lives on the stack of the handler or function that made it.
// Nothing here throws; every call answers the event manager's status unchanged.
//
// Values of reference types (regions, windows, controls, menus, drags, strings, objects) are
// stored pointer-sized; a command record keeps the platform's own layout. A getter reads
// through the event manager's coercion, so a location the platform keeps as a float point
// reads as a QuickDraw point too, and an integer of another type as long as it fits.

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Graphics/CGGeometry.h"

class QV_CarbonEvent {
public:
    // A new event at the current time. A failed creation leaves the event null, which every
    // call below answers with an error instead of reaching it.
    QV_CarbonEvent(OSType eventClass, UInt32 kind, EventAttributes attributes);
    // Takes a reference of its own on an existing event.
    explicit QV_CarbonEvent(EventRef event);
    QV_CarbonEvent(const QV_CarbonEvent&) = delete;
    QV_CarbonEvent& operator=(const QV_CarbonEvent&) = delete;
    virtual ~QV_CarbonEvent();

    OSStatus SendToApplication(OptionBits options);
    OSStatus SendToWindow(WindowRef window, OptionBits options);
    OSStatus SendToControl(ControlRef control, OptionBits options);
    OSStatus SendToMenu(MenuRef menu, OptionBits options);
    OSStatus SendToEventDispatcher(OptionBits options);
    OSStatus SendToUserFocus(OptionBits options);
    // A null queue is the current one. The queue keeps the event alive after this wrapper.
    OSStatus PostToQueue(EventQueueRef queue, EventPriority priority);

    OSStatus SetParameter(EventParamName name, EventParamType type, ByteCount size,
                          const void* data);
    // The buffer must hold the whole value: a smaller one is refused and left alone.
    OSStatus GetParameter(EventParamName name, EventParamType type, ByteCount size,
                          void* data) const;
    OSStatus GetParameterType(EventParamName name, EventParamType* type) const;
    OSStatus GetParameterSize(EventParamName name, ByteCount* size) const;

    OSStatus SetParameter(EventParamName name, UInt8 value);
    OSStatus SetParameter(EventParamName name, bool value);
    OSStatus SetParameter(EventParamName name, Point value);
    OSStatus SetParameter(EventParamName name, const CGPoint& value);
    OSStatus SetParameter(EventParamName name, const Rect& value);
    OSStatus SetParameter(EventParamName name, const CGRect& value);
    OSStatus SetParameter(EventParamName name, const CGSize& value);
    OSStatus SetParameter(EventParamName name, RgnHandle value);
    OSStatus SetParameter(EventParamName name, WindowRef value);
    OSStatus SetParameter(EventParamName name, ControlRef value);
    OSStatus SetParameter(EventParamName name, MenuRef value);
    OSStatus SetParameter(EventParamName name, DragRef value);
    OSStatus SetParameter(EventParamName name, SInt32 value);
    OSStatus SetParameter(EventParamName name, UInt32 value);
    OSStatus SetParameter(EventParamName name, const HICommand& value);
    // A control part code.
    OSStatus SetParameter(EventParamName name, const SInt16& value);
    OSStatus SetParameter(EventParamName name, const CFStringRef& value);
    OSStatus SetParameter(EventParamName name, const HIObjectRef& value);

    OSStatus GetParameter(EventParamName name, UInt8* value) const;
    // Any non-zero byte reads as true.
    OSStatus GetParameter(EventParamName name, bool* value) const;
    OSStatus GetParameter(EventParamName name, Point* value) const;
    OSStatus GetParameter(EventParamName name, CGPoint* value) const;
    OSStatus GetParameter(EventParamName name, Rect* value) const;
    OSStatus GetParameter(EventParamName name, CGRect* value) const;
    OSStatus GetParameter(EventParamName name, CGSize* value) const;
    OSStatus GetParameter(EventParamName name, RgnHandle* value) const;
    OSStatus GetParameter(EventParamName name, WindowRef* value) const;
    OSStatus GetParameter(EventParamName name, ControlRef* value) const;
    OSStatus GetParameter(EventParamName name, MenuRef* value) const;
    OSStatus GetParameter(EventParamName name, DragRef* value) const;
    OSStatus GetParameter(EventParamName name, SInt32* value) const;
    OSStatus GetParameter(EventParamName name, UInt32* value) const;
    OSStatus GetParameter(EventParamName name, HICommand* value) const;
    OSStatus GetParameter(EventParamName name, SInt16* value) const;
    // Borrowed: the event keeps the string until it is released or the parameter replaced.
    OSStatus GetParameter(EventParamName name, CFStringRef* value) const;
    OSStatus GetParameter(EventParamName name, HIObjectRef* value) const;

    // Public so that handlers can hand it to the event manager's own calls.
    EventRef mEvent = nullptr;
};
