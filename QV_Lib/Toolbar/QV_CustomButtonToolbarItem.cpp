#include "QV_Lib/Toolbar/QV_CustomButtonToolbarItem.h"

#include <cstdlib>
#include <iterator>

#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"
#include "QV_Lib/Toolbar/QV_CustomButton.h"
#include "QV_Lib/Toolbar/QV_ToolbarItemClass.h"

const CFStringRef kQVCustomButtonToolbarItemClassID =
    CFSTR("com.orvel.quenvar.custombuttontoolbaritem");

namespace {

// The parameters of the initialization event that the factory passes to the class.
constexpr EventParamName kPictureNameParam = 'IMNM';
constexpr EventParamName kCommandParam = 'CMDS';

constexpr CGSize kButtonSize{46, 25};
constexpr UInt32 kPictureCount = 3;

struct CustomButtonItem {
    HIToolbarItemRef item;
    HIViewRef button;
    CFStringRef normalName;
    CFStringRef pushName;
    CFStringRef disableName;
    CGImageRef* images;  // normal, pushed, disabled
    UInt32 command;
};

bool sRegistered = false;

constexpr EventTypeSpec kItemEvents[] = {
    {kEventClassHIObject, kEventHIObjectConstruct},
    {kEventClassHIObject, kEventHIObjectInitialize},
    {kEventClassHIObject, kEventHIObjectDestruct},
    {kEventClassToolbarItem, kEventToolbarItemCreateCustomView},
    {kEventClassToolbarItem, kEventToolbarItemPerformAction},
    {kEventClassToolbarItem, 1},
    {kEventClassToolbarItem, 2},
    {kEventClassToolbarItem, 3},
    {kEventClassToolbarItem, 4},
    {kEventClassToolbarItem, 5},
    {kEventClassToolbarItem, 7},
    {kEventClassToolbarItem, 10},
    {kEventClassToolbarItem, 11},
    {kEventClassToolbarItem, 12},
};

void release(CFTypeRef object) {
    if (object) CFRelease(object);
}

void releasePictures(CustomButtonItem& data) {
    if (!data.images) return;
    for (UInt32 i = 0; i < kPictureCount; ++i) release(data.images[i]);
    std::free(static_cast<void*>(data.images));
    data.images = nullptr;
}

OSStatus construct(EventRef event) {
    HIToolbarItemRef item = nullptr;
    OSStatus status = QV_GetConstructedToolbarItem(event, &item);
    if (status != noErr) return status;
    auto* data = static_cast<CustomButtonItem*>(std::malloc(sizeof(CustomButtonItem)));
    if (!data) return memFullErr;
    *data = CustomButtonItem{.item = item,
                             .button = nullptr,
                             .normalName = nullptr,
                             .pushName = nullptr,
                             .disableName = nullptr,
                             .images = nullptr,
                             .command = 0};
    SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
    return noErr;
}

CFStringRef pictureName(CFStringRef format, CFStringRef baseName) {
    return CFStringCreateWithFormat(nullptr, nullptr, format, baseName);
}

OSStatus initialize(EventHandlerCallRef callRef, EventRef event, CustomButtonItem& data) {
    if (CallNextEventHandler(callRef, event) != noErr) return eventNotHandledErr;
    QV_SetToolbarItemTexts(data.item, event);
    CFStringRef baseName = nullptr;
    GetEventParameter(event, kPictureNameParam, typePtr, nullptr, sizeof baseName, nullptr,
                      &baseName);
    if (!baseName) return noErr;
    if (!(data.normalName = pictureName(CFSTR("NORMAL%@_ICN.png"), baseName)) ||
        !(data.pushName = pictureName(CFSTR("PUSH%@_ICN.png"), baseName)) ||
        !(data.disableName = pictureName(CFSTR("DISABLE%@_ICN.png"), baseName))) {
        return noErr;
    }
    GetEventParameter(event, kCommandParam, typePtr, nullptr, sizeof data.command, nullptr,
                      &data.command);
    return noErr;
}

// The button is as large as the normal picture, and draws its pictures over the whole of it.
OSStatus createView(EventRef event, CustomButtonItem& data) {
    releasePictures(data);
    data.images = static_cast<CGImageRef*>(std::calloc(kPictureCount, sizeof(CGImageRef)));
    if (!data.images) return memFullErr;
    const CFStringRef names[kPictureCount] = {data.normalName, data.pushName, data.disableName};
    for (UInt32 i = 0; i < kPictureCount; ++i) {
        data.images[i] = names[i] ? cGetToolItemImage(names[i]) : nullptr;
    }
    const CGImageRef normal = data.images[0];
    const Rect bounds{0, 0, static_cast<SInt16>(normal ? CGImageGetHeight(normal) : 0),
                      static_cast<SInt16>(normal ? CGImageGetWidth(normal) : 0)};
    CGRect frame{};
    cRectToHIRect(&bounds, &frame);
    // The item is no view: the toolbar embeds the button as the item's view.
    HIViewRef button = nullptr;
    OSStatus status = CreateCustomButton(reinterpret_cast<HIViewRef>(data.item), &bounds, &button);
    if (status != noErr) return status;
    UInt32 count = kPictureCount;
    SetControlData(button, kControlEntireControl, kQVCustomButtonImagesTag, 4, data.images);
    SetControlData(button, kControlEntireControl, kQVCustomButtonFrameTag, 4, &frame);
    SetControlData(button, kControlEntireControl, kQVCustomButtonImageCountTag, 4, &count);
    SetControlData(button, kControlEntireControl, kQVCustomButtonCommandTag, 4, &data.command);
    ShowControl(button);
    data.button = button;
    SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof button, &button);
    QV_FixToolbarViewSize(button, kButtonSize);
    return noErr;
}

void destruct(CustomButtonItem* data) {
    releasePictures(*data);
    release(data->normalName);
    release(data->pushName);
    release(data->disableName);
    std::free(data);
}

}  // namespace

OSStatus CustomToolbarCustomButtonItemHandler(EventHandlerCallRef callRef, EventRef event,
                                              void* userData) {
    auto* data = static_cast<CustomButtonItem*>(userData);
    if (GetEventClass(event) == kEventClassHIObject) {
        switch (GetEventKind(event)) {
            case kEventHIObjectConstruct:
                return construct(event);
            case kEventHIObjectInitialize:
                return initialize(callRef, event, *data);
            case kEventHIObjectDestruct:
                destruct(data);
                return noErr;
            default:
                return eventNotHandledErr;
        }
    }
    if (GetEventClass(event) != kEventClassToolbarItem || !data) return eventNotHandledErr;
    switch (GetEventKind(event)) {
        case kEventToolbarItemCreateCustomView:
            return createView(event, *data);
        case kEventToolbarItemPerformAction:
            CustomButtonSendCommand(data->command);
            return eventNotHandledErr;
        default:
            return eventNotHandledErr;
    }
}

void RegisterCustomToolbarCustomButtonItemClass() {
    if (sRegistered) return;
    sRegistered = QV_RegisterClass(kQVCustomButtonToolbarItemClassID, kHIToolbarItemClassID,
                                   CustomToolbarCustomButtonItemHandler, std::size(kItemEvents),
                                   kItemEvents, nullptr, nullptr) == noErr;
}

HIToolbarItemRef CreateCustomButtonToolbarItem(CFStringRef identifier, UInt32,
                                               CFStringRef pictureName, CFStringRef label,
                                               CFStringRef helpText, UInt32 commandID) {
    RegisterCustomToolbarCustomButtonItemClass();
    EventRef event = QV_CreateToolbarItemInitEvent(identifier, label, helpText);
    if (!event) return nullptr;
    SetEventParameter(event, kPictureNameParam, typePtr, sizeof pictureName, &pictureName);
    if (commandID != 0) {
        SetEventParameter(event, kCommandParam, typePtr, sizeof commandID, &commandID);
    }
    HIObjectRef item = nullptr;
    HIObjectCreate(kQVCustomButtonToolbarItemClassID, event, &item);
    ReleaseEvent(event);
    return reinterpret_cast<HIToolbarItemRef>(item);
}
