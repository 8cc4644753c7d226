#include "QV_Lib/Toolbar/QV_CustomButton.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"

const CFStringRef kQVCustomButtonClassID = CFSTR("jp.co.pellinor.customButton");

namespace {

// The part of the button a press is in.
constexpr ControlPartCode kButtonPart = 1;

struct CustomButton {
    HIViewRef view;
    CGRect frame;
    UInt32 imageCount;
    CGImageRef* images;  // normal, pushed, disabled
    UInt32* command;
    SInt16 pressed;
};

enum Picture { kNormal = 0, kPushed = 1, kDisabled = 2 };

HIObjectClassRef sCustomButtonClass = nullptr;

// Construct, initialize, destruct, and the control events the button may be sent: 49 in all.
std::vector<EventTypeSpec> buttonEvents() {
    std::vector<EventTypeSpec> events = {{kEventClassHIObject, kEventHIObjectConstruct},
                                         {kEventClassHIObject, kEventHIObjectInitialize},
                                         {kEventClassHIObject, kEventHIObjectDestruct}};
    constexpr std::pair<UInt32, UInt32> kControlKinds[] = {{1, 24},    {52, 56},   {101, 106},
                                                           {151, 154}, {157, 162}, {201, 201}};
    for (auto [first, last] : kControlKinds) {
        for (UInt32 kind = first; kind <= last; ++kind)
            events.push_back({kEventClassControl, kind});
    }
    return events;
}

OSStatus construct(EventRef event) {
    auto* data = reinterpret_cast<CustomButton*>(NewPtrClear(sizeof(CustomButton)));
    if (!data) return memFullErr;
    HIObjectRef object = nullptr;
    GetEventParameter(event, kEventParamHIObjectInstance, typeHIObjectRef, nullptr, sizeof object,
                      nullptr, &object);
    data->view = reinterpret_cast<HIViewRef>(object);
    data->pressed = 0;
    return SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
}

// The buffer is the data: an address, or the place a value or a frame is read from; the size
// given is not looked at.
OSStatus setData(EventRef event, CustomButton& button) {
    ControlPartCode part = kControlNoPart;
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part,
                      nullptr, &part);
    if (part != kControlEntireControl) return eventNotHandledErr;
    OSType tag = 0;
    void* buffer = nullptr;
    GetEventParameter(event, kEventParamControlDataTag, typeEnumeration, nullptr, sizeof tag,
                      nullptr, &tag);
    GetEventParameter(event, kEventParamControlDataBuffer, typePtr, nullptr, sizeof buffer, nullptr,
                      &buffer);
    switch (tag) {
        case kQVCustomButtonCommandTag:
            button.command = static_cast<UInt32*>(buffer);
            break;
        case kQVCustomButtonFrameTag:
            if (buffer) std::memcpy(&button.frame, buffer, sizeof button.frame);
            break;
        case kQVCustomButtonImageCountTag:
            if (buffer) std::memcpy(&button.imageCount, buffer, sizeof button.imageCount);
            break;
        case kQVCustomButtonImagesTag:
            button.images = static_cast<CGImageRef*>(buffer);
            break;
        default:
            break;
    }
    return noErr;
}

// The point is in the button's own coordinates, so it is tested against its bounds there.
OSStatus hitTest(EventRef event, CustomButton& button) {
    Point where{};
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr,
                      &where);
    HIRect bounds{};
    HIViewGetBounds(button.view, &bounds);
    Rect inside{};
    inside.left = static_cast<SInt16>(bounds.origin.x);
    inside.top = static_cast<SInt16>(bounds.origin.y);
    inside.right = static_cast<SInt16>(bounds.origin.x + bounds.size.width);
    inside.bottom = static_cast<SInt16>(bounds.origin.y + bounds.size.height);
    ControlPartCode part = kControlNoPart;
    button.pressed = 0;
    if (PtInRect(where, &inside)) {
        part = kButtonPart;
        button.pressed = 1;
        HIViewSetNeedsDisplay(button.view, true);
    }
    return SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof part,
                             &part);
}

OSStatus hit(CustomButton& button) {
    if (button.pressed == 1) CustomButtonSendCommand(button.command ? *button.command : 0);
    button.pressed = 0;
    HIViewSetNeedsDisplay(button.view, true);
    return noErr;
}

OSStatus draw(EventRef event, const CustomButton& button) {
    CGContextRef context = nullptr;
    OSStatus status = GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, nullptr,
                                        sizeof context, nullptr, &context);
    if (status != noErr) return status;
    if (!button.images) return noErr;
    Picture picture = kDisabled;
    if (IsControlEnabled(button.view)) {
        picture = GetControlHilite(button.view) == kControlNoPart ? kNormal : kPushed;
    }
    if (CGImageRef image = button.images[picture]) HIViewDrawCGImage(context, &button.frame, image);
    return noErr;
}

OSStatus controlEvent(EventRef event, CustomButton& button) {
    switch (GetEventKind(event)) {
        case kEventControlSetData:
            return setData(event, button);
        case kEventControlHitTest:
            return hitTest(event, button);
        case kEventControlHit:
            return hit(button);
        case kEventControlDraw:
            return draw(event, button);
        case kEventControlHiliteChanged:
        case kEventControlEnabledStateChanged:
            HIViewSetNeedsDisplay(button.view, true);
            return eventNotHandledErr;
        default:
            return eventNotHandledErr;
    }
}

}  // namespace

OSStatus CustomButtonHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    auto* button = static_cast<CustomButton*>(userData);
    if (GetEventClass(event) == kEventClassHIObject) {
        switch (GetEventKind(event)) {
            case kEventHIObjectConstruct:
                return construct(event);
            case kEventHIObjectInitialize:
                return CallNextEventHandler(callRef, event);
            case kEventHIObjectDestruct:
                DisposePtr(reinterpret_cast<Ptr>(button));
                return noErr;
            default:
                return eventNotHandledErr;
        }
    }
    if (GetEventClass(event) == kEventClassControl && button) return controlEvent(event, *button);
    return eventNotHandledErr;
}

OSErr RegistCustomButton() {
    if (sCustomButtonClass) return noErr;
    const std::vector<EventTypeSpec> events = buttonEvents();
    return static_cast<OSErr>(QV_RegisterClass(kQVCustomButtonClassID, kHIViewClassID,
                                               CustomButtonHandler, events.size(), events.data(),
                                               nullptr, &sCustomButtonClass));
}

OSErr CreateCustomButton(HIViewRef parent, const Rect* bounds, HIViewRef* outButton) {
    if (RegistCustomButton() != noErr) return 1;
    HIObjectRef object = nullptr;
    if (HIObjectCreate(kQVCustomButtonClassID, nullptr, &object) != noErr) return 1;
    auto* button = reinterpret_cast<HIViewRef>(object);
    HIViewAddSubview(parent, button);
    CGRect frame{};
    cRectToHIRect(bounds, &frame);
    *outButton = button;
    return static_cast<OSErr>(HIViewSetFrame(button, &frame));
}

OSStatus CustomButtonSendCommand(UInt32 commandID) {
    EventRef event = nullptr;
    OSStatus status = CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0,
                                  kEventAttributeNone, &event);
    if (status != noErr) return status;
    const HICommand command{.attributes = 0, .commandID = commandID, .menu = {}};
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    status = SendEventToEventTarget(event, GetWindowEventTarget(FrontWindow()));
    ReleaseEvent(event);
    return status;
}

CGImageRef cGetToolItemImage(CFStringRef resourceName) {
    CFURLRef url = CFBundleCopyResourceURL(CFBundleGetMainBundle(), resourceName, nullptr, nullptr);
    if (!url) return nullptr;
    CGDataProviderRef provider = CGDataProviderCreateWithURL(url);
    CGImageRef image = nullptr;
    if (provider) {
        image =
            CGImageCreateWithPNGDataProvider(provider, nullptr, false, kCGRenderingIntentDefault);
        CGDataProviderRelease(provider);
    }
    CFRelease(url);
    return image;
}

void cRectToHIRect(const Rect* rect, CGRect* outRect) {
    outRect->origin.x = rect->left;
    outRect->origin.y = rect->top;
    outRect->size.width = static_cast<CGFloat>(rect->right - rect->left);
    outRect->size.height = static_cast<CGFloat>(rect->bottom - rect->top);
}
