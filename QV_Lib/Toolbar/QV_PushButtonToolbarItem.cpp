#include "QV_Lib/Toolbar/QV_PushButtonToolbarItem.h"

#include <cstdlib>
#include <iterator>

#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"
#include "QV_Lib/Toolbar/QV_ToolbarItemClass.h"

const CFStringRef kQVPushButtonToolbarItemClassID =
    CFSTR("com.orvel.quenvar.pushbuttontoolbaritem");

namespace {

// The command's parameter of the initialization event that the factory passes to the class.
constexpr EventParamName kCommandParam = 'cmid';

constexpr CGSize kButtonSize{80, 20};

struct PushButtonItem {
    HIToolbarItemRef item;
};

bool sRegistered = false;

constexpr EventTypeSpec kClassEvents[] = {
    {kEventClassHIObject, kEventHIObjectConstruct},
    {kEventClassHIObject, kEventHIObjectInitialize},
    {kEventClassHIObject, kEventHIObjectDestruct},
    {kEventClassToolbarItem, kEventToolbarItemCreateCustomView},
};

OSStatus construct(EventRef event) {
    HIToolbarItemRef item = nullptr;
    OSStatus status = QV_GetConstructedToolbarItem(event, &item);
    if (status != noErr) return status;
    auto* data = static_cast<PushButtonItem*>(std::malloc(sizeof(PushButtonItem)));
    if (!data) return memFullErr;
    data->item = item;
    return SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
}

OSStatus initialize(EventHandlerCallRef callRef, EventRef event, const PushButtonItem& data) {
    if (CallNextEventHandler(callRef, event) != noErr) return eventNotHandledErr;
    QV_SetToolbarItemTexts(data.item, event);
    MenuCommand command = 0;
    if (GetEventParameter(event, kCommandParam, typeMenuCommand, nullptr, sizeof command, nullptr,
                          &command) == noErr) {
        HIToolbarItemSetCommandID(data.item, command);
    }
    return noErr;
}

OSStatus createView(EventRef event) {
    const Rect bounds{0, 0, static_cast<SInt16>(kButtonSize.height),
                      static_cast<SInt16>(kButtonSize.width)};
    ControlRef button = nullptr;
    OSStatus status = CreatePushButtonControl(nullptr, &bounds, CFSTR("Push!"), &button);
    if (status != noErr) return status;
    SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof button, &button);
    QV_FixToolbarViewSize(button, kButtonSize);
    return noErr;
}

OSStatus PushButtonItemHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    auto* data = static_cast<PushButtonItem*>(userData);
    switch (GetEventClass(event)) {
        case kEventClassHIObject:
            switch (GetEventKind(event)) {
                case kEventHIObjectConstruct:
                    return construct(event);
                case kEventHIObjectInitialize:
                    return initialize(callRef, event, *data);
                case kEventHIObjectDestruct:
                    std::free(data);
                    return noErr;
                default:
                    return eventNotHandledErr;
            }
        case kEventClassToolbarItem:
            if (GetEventKind(event) == kEventToolbarItemCreateCustomView) return createView(event);
            return eventNotHandledErr;
        default:
            return eventNotHandledErr;
    }
}

// One for each class of item, registered once.
void RegisterCustomToolbarItemClass() {
    if (sRegistered) return;
    sRegistered = QV_RegisterClass(kQVPushButtonToolbarItemClassID, kHIToolbarItemClassID,
                                   PushButtonItemHandler, std::size(kClassEvents), kClassEvents,
                                   nullptr, nullptr) == noErr;
}

}  // namespace

HIToolbarItemRef CreatePushButtonToolbarItem(CFStringRef identifier, CFStringRef label,
                                             CFStringRef helpText, MenuCommand commandID) {
    RegisterCustomToolbarItemClass();
    EventRef event = QV_CreateToolbarItemInitEvent(identifier, label, helpText);
    if (!event) return nullptr;
    if (commandID != 0) {
        SetEventParameter(event, kCommandParam, typeMenuCommand, sizeof commandID, &commandID);
    }
    HIObjectRef item = nullptr;
    HIObjectCreate(kQVPushButtonToolbarItemClassID, event, &item);
    ReleaseEvent(event);
    return reinterpret_cast<HIToolbarItemRef>(item);
}
