#include "QV_Lib/Toolbar/QV_ToolbarItemClass.h"

namespace {

OSStatus answerSize(EventHandlerCallRef, EventRef event, void* userData) {
    const auto* size = static_cast<const CGSize*>(userData);
    SetEventParameter(event, kEventParamMinimumSize, typeHISize, sizeof *size, size);
    SetEventParameter(event, kEventParamMaximumSize, typeHISize, sizeof *size, size);
    return noErr;
}

}  // namespace

EventRef QV_CreateToolbarItemInitEvent(CFStringRef identifier, CFStringRef label,
                                       CFStringRef helpText) {
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassHIObject, kEventHIObjectInitialize, GetCurrentEventTime(),
                    kEventAttributeNone, &event) != noErr) {
        return nullptr;
    }
    const UInt32 noAttributes = 0;
    SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof identifier,
                      &identifier);
    SetEventParameter(event, kEventParamAttributes, typeUInt32, sizeof noAttributes, &noAttributes);
    if (label) {
        SetEventParameter(event, kQVToolbarItemLabelParam, typeCFStringRef, sizeof label, &label);
    }
    if (helpText) {
        SetEventParameter(event, kQVToolbarItemHelpParam, typeCFStringRef, sizeof helpText,
                          &helpText);
    }
    return event;
}

void QV_SetToolbarItemTexts(HIToolbarItemRef item, EventRef initEvent) {
    CFStringRef label = nullptr;
    CFStringRef help = nullptr;
    if (GetEventParameter(initEvent, kQVToolbarItemLabelParam, typeCFStringRef, nullptr,
                          sizeof label, nullptr, &label) == noErr) {
        HIToolbarItemSetLabel(item, label);
    }
    if (GetEventParameter(initEvent, kQVToolbarItemHelpParam, typeCFStringRef, nullptr, sizeof help,
                          nullptr, &help) == noErr) {
        HIToolbarItemSetHelpText(item, help, nullptr);
    }
}

OSStatus QV_GetConstructedToolbarItem(EventRef construct, HIToolbarItemRef* outItem) {
    HIObjectRef object = nullptr;
    OSStatus status = GetEventParameter(construct, kEventParamHIObjectInstance, typeHIObjectRef,
                                        nullptr, sizeof object, nullptr, &object);
    if (status == noErr) *outItem = reinterpret_cast<HIToolbarItemRef>(object);
    return status;
}

void QV_FixToolbarViewSize(HIViewRef view, const CGSize& size) {
    static const EventTypeSpec kConstraints{kEventClassControl, kEventControlGetSizeConstraints};
    InstallEventHandler(GetControlEventTarget(view), answerSize, 1, &kConstraints,
                        const_cast<CGSize*>(&size), nullptr);
}
