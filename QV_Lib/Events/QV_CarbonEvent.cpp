#include "QV_Lib/Events/QV_CarbonEvent.h"

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"

QV_CarbonEvent::QV_CarbonEvent(OSType eventClass, UInt32 kind, EventAttributes attributes) {
    CreateEvent(kCFAllocatorDefault, eventClass, kind, 0, attributes, &mEvent);
}

QV_CarbonEvent::QV_CarbonEvent(EventRef event) : mEvent(RetainEvent(event)) {}

QV_CarbonEvent::~QV_CarbonEvent() { ReleaseEvent(mEvent); }

OSStatus QV_CarbonEvent::SendToApplication(OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetApplicationEventTarget(), options);
}

OSStatus QV_CarbonEvent::SendToWindow(WindowRef window, OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetWindowEventTarget(window), options);
}

OSStatus QV_CarbonEvent::SendToControl(ControlRef control, OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetControlEventTarget(control), options);
}

OSStatus QV_CarbonEvent::SendToMenu(MenuRef menu, OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetMenuEventTarget(menu), options);
}

OSStatus QV_CarbonEvent::SendToEventDispatcher(OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetEventDispatcherTarget(), options);
}

OSStatus QV_CarbonEvent::SendToUserFocus(OptionBits options) {
    return SendEventToEventTargetWithOptions(mEvent, GetUserFocusEventTarget(), options);
}

OSStatus QV_CarbonEvent::PostToQueue(EventQueueRef queue, EventPriority priority) {
    return PostEventToQueue(queue ? queue : GetCurrentEventQueue(), mEvent, priority);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, EventParamType type, ByteCount size,
                                      const void* data) {
    return SetEventParameter(mEvent, name, type, size, data);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, EventParamType type, ByteCount size,
                                      void* data) const {
    return GetEventParameter(mEvent, name, type, nullptr, size, nullptr, data);
}

OSStatus QV_CarbonEvent::GetParameterType(EventParamName name, EventParamType* type) const {
    return GetEventParameter(mEvent, name, typeWildCard, type, 0, nullptr, nullptr);
}

OSStatus QV_CarbonEvent::GetParameterSize(EventParamName name, ByteCount* size) const {
    return GetEventParameter(mEvent, name, typeWildCard, nullptr, 0, size, nullptr);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, UInt8 value) {
    return SetParameter(name, typeBoolean, sizeof(UInt8), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, bool value) {
    Boolean byte = value;
    return SetParameter(name, typeBoolean, sizeof byte, &byte);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, Point value) {
    return SetParameter(name, typeQDPoint, sizeof(Point), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const CGPoint& value) {
    return SetParameter(name, typeHIPoint, sizeof(CGPoint), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const Rect& value) {
    return SetParameter(name, typeQDRectangle, sizeof(Rect), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const CGRect& value) {
    return SetParameter(name, typeHIRect, sizeof(CGRect), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const CGSize& value) {
    return SetParameter(name, typeHISize, sizeof(CGSize), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, RgnHandle value) {
    return SetParameter(name, typeQDRgnHandle, sizeof(RgnHandle), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, WindowRef value) {
    return SetParameter(name, typeWindowRef, sizeof(WindowRef), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, ControlRef value) {
    return SetParameter(name, typeControlRef, sizeof(ControlRef), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, MenuRef value) {
    return SetParameter(name, typeMenuRef, sizeof(MenuRef), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, DragRef value) {
    return SetParameter(name, typeDragRef, sizeof(DragRef), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, SInt32 value) {
    return SetParameter(name, typeSInt32, sizeof(SInt32), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, UInt32 value) {
    return SetParameter(name, typeUInt32, sizeof(UInt32), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const HICommand& value) {
    return SetParameter(name, typeHICommand, sizeof(HICommand), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const SInt16& value) {
    return SetParameter(name, typeControlPartCode, sizeof(SInt16), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const CFStringRef& value) {
    return SetParameter(name, typeCFStringRef, sizeof(CFStringRef), &value);
}

OSStatus QV_CarbonEvent::SetParameter(EventParamName name, const HIObjectRef& value) {
    return SetParameter(name, typeHIObjectRef, sizeof(HIObjectRef), &value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, UInt8* value) const {
    return GetParameter(name, typeBoolean, sizeof(UInt8), value);
}

// Read as a byte: the platform may store any non-zero byte for true, which is no valid bool.
OSStatus QV_CarbonEvent::GetParameter(EventParamName name, bool* value) const {
    Boolean byte = 0;
    OSStatus status = GetParameter(name, typeBoolean, sizeof byte, &byte);
    if (status == noErr && value) *value = byte != 0;
    return status;
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, Point* value) const {
    return GetParameter(name, typeQDPoint, sizeof(Point), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, CGPoint* value) const {
    return GetParameter(name, typeHIPoint, sizeof(CGPoint), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, Rect* value) const {
    return GetParameter(name, typeQDRectangle, sizeof(Rect), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, CGRect* value) const {
    return GetParameter(name, typeHIRect, sizeof(CGRect), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, CGSize* value) const {
    return GetParameter(name, typeHISize, sizeof(CGSize), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, RgnHandle* value) const {
    return GetParameter(name, typeQDRgnHandle, sizeof(RgnHandle), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, WindowRef* value) const {
    return GetParameter(name, typeWindowRef, sizeof(WindowRef), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, ControlRef* value) const {
    return GetParameter(name, typeControlRef, sizeof(ControlRef), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, MenuRef* value) const {
    return GetParameter(name, typeMenuRef, sizeof(MenuRef), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, DragRef* value) const {
    return GetParameter(name, typeDragRef, sizeof(DragRef), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, SInt32* value) const {
    return GetParameter(name, typeSInt32, sizeof(SInt32), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, UInt32* value) const {
    return GetParameter(name, typeUInt32, sizeof(UInt32), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, HICommand* value) const {
    return GetParameter(name, typeHICommand, sizeof(HICommand), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, SInt16* value) const {
    return GetParameter(name, typeControlPartCode, sizeof(SInt16), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, CFStringRef* value) const {
    return GetParameter(name, typeCFStringRef, sizeof(CFStringRef), value);
}

OSStatus QV_CarbonEvent::GetParameter(EventParamName name, HIObjectRef* value) const {
    return GetParameter(name, typeHIObjectRef, sizeof(HIObjectRef), value);
}
