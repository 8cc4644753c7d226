#include "QV_Lib/Toolbar/QV_Toolbar.h"

#include <iterator>

#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"

namespace {

// Operations asked of an object that is not made yet.
constexpr OSStatus kNotReady = -900;

constexpr EventTypeSpec kToolbarEvents[] = {
    {kEventClassToolbar, kEventToolbarGetDefaultIdentifiers},
    {kEventClassToolbar, kEventToolbarGetAllowedIdentifiers},
    {kEventClassToolbar, kEventToolbarCreateItemWithIdentifier},
    {kEventClassToolbar, kEventToolbarCreateItemFromDrag},
    {kEventClassToolbar, kEventToolbarItemAdded},
};

// The first item with the identifier, borrowed from the array.
HIToolbarItemRef findItem(CFArrayRef items, CFStringRef identifier) {
    for (CFIndex i = 0; i < CFArrayGetCount(items); ++i) {
        auto item =
            static_cast<HIToolbarItemRef>(const_cast<void*>(CFArrayGetValueAtIndex(items, i)));
        CFStringRef itemIdentifier = nullptr;
        if (HIToolbarItemCopyIdentifier(item, &itemIdentifier) != noErr) continue;
        const bool same = CFStringCompare(itemIdentifier, identifier, 0) == kCFCompareEqualTo;
        CFRelease(itemIdentifier);
        if (same) return item;
    }
    return nullptr;
}

// Answers an item made for the toolbar in the event.
OSStatus answerItem(QV_CarbonEvent& event, HIToolbarItemRef item) {
    if (!item) return eventNotHandledErr;
    if (event.SetParameter(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item) !=
        noErr) {
        return eventNotHandledErr;
    }
    return noErr;
}

}  // namespace

EventHandlerUPP QV_Toolbar::sEventHandlerUPP = nullptr;

QV_Toolbar::~QV_Toolbar() { Finalize(); }

OSStatus QV_Toolbar::GetDefaultItems(CFMutableArrayRef identifiers) {
    if (!mDelegate) return eventNotHandledErr;
    return mDelegate->ToolbarGetDefaultItems(identifiers);
}

OSStatus QV_Toolbar::GetAllowedItems(CFMutableArrayRef identifiers) {
    if (!mDelegate) return eventNotHandledErr;
    return mDelegate->ToolbarGetAllowedItems(identifiers);
}

HIToolbarItemRef QV_Toolbar::CreateItemWithIdentifier(CFStringRef identifier,
                                                      CFTypeRef configData) {
    if (!mDelegate) return nullptr;
    return mDelegate->ToolbarCreateItemWithIdentifier(identifier, configData);
}

HIToolbarItemRef QV_Toolbar::CreateItemFromDrag(DragRef drag) {
    if (!mDelegate) return nullptr;
    return mDelegate->ToolbarCreateItemFromDrag(drag);
}

void QV_Toolbar::ItemAdded(HIToolbarItemRef item, CFIndex index) {
    if (mDelegate) mDelegate->ToolbarItemAdded(item, static_cast<SInt32>(index));
}

OSStatus QV_Toolbar::Initialize(CFStringRef identifier, OptionBits attributes) {
    if (!identifier) return paramErr;
    OSStatus status = HIToolbarCreate(identifier, attributes, &mToolbar);
    if (status != noErr) return status;
    if (!sEventHandlerUPP) sEventHandlerUPP = NewEventHandlerUPP(sEventHandler);
    return InstallEventHandler(HIObjectGetEventTarget(mToolbar), sEventHandlerUPP,
                               std::size(kToolbarEvents), kToolbarEvents, this, &mEventHandler);
}

void QV_Toolbar::Finalize() {
    if (!mToolbar) return;
    // A window may keep showing the toolbar after this object, and the code that made it, are
    // gone: its questions go unanswered from now on.
    if (mEventHandler) RemoveEventHandler(mEventHandler);
    mEventHandler = nullptr;
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(mToolbar);
    mToolbar = nullptr;
}

void QV_Toolbar::SetDelegate(QV_ToolbarDelegate* delegate) { mDelegate = delegate; }

OSStatus QV_Toolbar::SetToWindow(WindowRef window) {
    if (!mToolbar) return kNotReady;
    if (!window) return paramErr;
    const bool visible = IsWindowToolbarVisible(window);
    DisableScreenUpdates();
    SetWindowToolbar(window, nullptr);
    OSStatus status = SetWindowToolbar(window, mToolbar);
    if (visible) ShowHideWindowToolbar(window, true, false);
    EnableScreenUpdates();
    return status;
}

OSStatus QV_Toolbar::ChangeAttributes(OptionBits set, OptionBits clear) {
    if (!mToolbar) return kNotReady;
    return HIToolbarChangeAttributes(mToolbar, set, clear);
}

void QV_Toolbar::EnableToolbarItem(CFStringRef identifier, Boolean enable) {
    CFArrayRef items = nullptr;
    if (!mToolbar || HIToolbarCopyItems(mToolbar, &items) != noErr) return;
    if (HIToolbarItemRef item = findItem(items, identifier)) HIToolbarItemSetEnabled(item, enable);
    CFRelease(items);
}

void QV_Toolbar::EnableToolbarUnitItem(CFStringRef identifier, Boolean first, Boolean second) {
    CFArrayRef items = nullptr;
    if (!mToolbar || HIToolbarCopyItems(mToolbar, &items) != noErr) return;
    if (HIToolbarItemRef item = findItem(items, identifier)) {
        const MenuCommand state = first ? (second ? 1 : 3) : (second ? 4 : 2);
        HIToolbarItemSetCommandID(item, 0);
        HIToolbarItemSetCommandID(item, state);
        HIToolbarItemSetEnabled(item, state != 2);
    }
    CFRelease(items);
}

OSStatus QV_Toolbar::EventHandler(EventHandlerCallRef, EventRef eventRef) {
    QV_CarbonEvent event(eventRef);
    if (GetEventClass(eventRef) != kEventClassToolbar) return eventNotHandledErr;
    switch (GetEventKind(eventRef)) {
        case kEventToolbarGetDefaultIdentifiers:
        case kEventToolbarGetAllowedIdentifiers: {
            CFMutableArrayRef identifiers = nullptr;
            if (event.GetParameter(kEventParamMutableArray, typeCFMutableArrayRef,
                                   sizeof identifiers, &identifiers) != noErr) {
                return eventNotHandledErr;
            }
            const OSStatus status = GetEventKind(eventRef) == kEventToolbarGetDefaultIdentifiers
                                        ? GetDefaultItems(identifiers)
                                        : GetAllowedItems(identifiers);
            return status == noErr ? noErr : eventNotHandledErr;
        }
        case kEventToolbarCreateItemWithIdentifier: {
            CFStringRef identifier = nullptr;
            if (event.GetParameter(kEventParamToolbarItemIdentifier, &identifier) != noErr) {
                return eventNotHandledErr;
            }
            CFTypeRef configData = nullptr;
            event.GetParameter(kEventParamToolbarItemConfigData, typeCFTypeRef, sizeof configData,
                               &configData);
            return answerItem(event, CreateItemWithIdentifier(identifier, configData));
        }
        case kEventToolbarCreateItemFromDrag: {
            DragRef drag = nullptr;
            if (event.GetParameter(kEventParamDragRef, &drag) != noErr) return eventNotHandledErr;
            return answerItem(event, CreateItemFromDrag(drag));
        }
        case kEventToolbarItemAdded: {
            HIToolbarItemRef item = nullptr;
            CFIndex index = 0;
            if (event.GetParameter(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item,
                                   &item) != noErr ||
                event.GetParameter(kEventParamIndex, typeCFIndex, sizeof index, &index) != noErr) {
                return eventNotHandledErr;
            }
            ItemAdded(item, index);
            return noErr;
        }
        default:
            return eventNotHandledErr;
    }
}

OSStatus QV_Toolbar::sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (!userData) return eventNotHandledErr;
    return static_cast<QV_Toolbar*>(userData)->EventHandler(callRef, event);
}
