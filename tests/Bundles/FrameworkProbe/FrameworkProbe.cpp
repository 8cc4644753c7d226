// The framework probe's factory and the entries of its interface. The bundle links the
// framework, which stays hidden in it as in a tool bundle; only the factory is exported.

#include <initializer_list>

#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Toolbar/QV_CustomButton.h"
#include "QV_Lib/Toolbar/QV_CustomButtonToolbarItem.h"
#include "QV_Lib/Toolbar/QV_PushButtonToolbarItem.h"
#include "QV_Lib/Toolbar/QV_SearchFieldToolbarItem.h"
#include "QV_Lib/Toolbar/QV_Toolbar.h"
#include "QV_Lib/Views/QV_ChargeTimerView.h"
#include "QV_Lib/Views/QV_ClockView.h"
#include "Support/Bundles/FrameworkProbeInterface.h"
#include "Support/Bundles/ProbeInstance.h"

extern "C" {

void* QV_FrameworkProbeFactory(CFAllocatorRef allocator, CFUUIDRef typeID);
HRESULT FrameworkProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv);
ULONG FrameworkProbeAddRef(void* thisPointer);
ULONG FrameworkProbeRelease(void* thisPointer);
UInt32 FrameworkProbeMakeEach(void* thisPointer);

}  // extern "C"

namespace {

using namespace frameworkprobe;

constexpr Interface kTable = {
    .unknown = {._reserved = nullptr,
                .QueryInterface = FrameworkProbeQueryInterface,
                .AddRef = FrameworkProbeAddRef,
                .Release = FrameworkProbeRelease},
    .MakeEach = FrameworkProbeMakeEach,
};

// One of each of the framework's item classes, shown by default; the items it made are
// remembered by their bits.
class ItemDelegate : public QV_ToolbarDelegate {
public:
    OSStatus ToolbarGetDefaultItems(CFMutableArrayRef identifiers) override {
        for (CFStringRef identifier : {CFSTR("push"), CFSTR("search"), CFSTR("button")}) {
            CFArrayAppendValue(identifiers, identifier);
        }
        return noErr;
    }
    OSStatus ToolbarGetAllowedItems(CFMutableArrayRef identifiers) override {
        return ToolbarGetDefaultItems(identifiers);
    }
    HIToolbarItemRef ToolbarCreateItemWithIdentifier(CFStringRef identifier, CFTypeRef) override {
        HIToolbarItemRef item = nullptr;
        if (CFEqual(identifier, CFSTR("push"))) {
            item = CreatePushButtonToolbarItem(identifier, CFSTR("Push"), nullptr, 'push');
            if (HIObjectIsOfClass(item, kQVPushButtonToolbarItemClassID)) made |= kPushButtonItem;
        } else if (CFEqual(identifier, CFSTR("search"))) {
            item = CreateSearchFieldToolbarItem(identifier, 0, CFSTR("Search"), nullptr, 0, nullptr,
                                                0, CFSTR("Find"));
            if (HIObjectIsOfClass(item, kQVSearchFieldToolbarItemClassID)) made |= kSearchFieldItem;
        } else if (CFEqual(identifier, CFSTR("button"))) {
            item = CreateCustomButtonToolbarItem(identifier, 0, CFSTR("Next"), CFSTR("Next"),
                                                 nullptr, 'next');
            if (HIObjectIsOfClass(item, kQVCustomButtonToolbarItemClassID)) {
                made |= kCustomButtonItem;
            }
        }
        return item;
    }

    UInt32 made = 0;
};

bool holdsCustomButton(HIViewRef view) {
    if (HIObjectIsOfClass(reinterpret_cast<HIObjectRef>(view), kQVCustomButtonClassID)) {
        return true;
    }
    for (HIViewRef child = HIViewGetFirstSubview(view); child; child = HIViewGetNextView(child)) {
        if (holdsCustomButton(child)) return true;
    }
    return false;
}

UInt32 makeToolbarItems() {
    ItemDelegate delegate;
    QV_Toolbar toolbar;
    toolbar.SetDelegate(&delegate);
    if (toolbar.Initialize(CFSTR("jp.quenvar.tests.frameworkprobe"), 0) != noErr) return 0;
    Rect content{.top = 100, .left = 100, .bottom = 400, .right = 500};
    WindowRef window = nullptr;
    if (CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content,
                        &window) != noErr) {
        return 0;
    }
    toolbar.SetToWindow(window);
    ShowHideWindowToolbar(window, true, false);
    if (holdsCustomButton(HIViewGetRoot(window))) delegate.made |= kCustomButtonOfItem;
    DisposeWindow(window);
    return delegate.made;
}

UInt32 makeViews() {
    UInt32 made = 0;
    const Rect bounds{.top = 0, .left = 0, .bottom = 25, .right = 46};
    HIViewRef button = nullptr;
    if (CreateCustomButton(nullptr, &bounds, &button) == noErr && button) {
        made |= kCustomButton;
        DisposeControl(button);
    }
    const CGRect frame = CGRectMake(0, 0, 120, 120);
    HIViewRef clock = nullptr;
    if (QV_ClockView::Create(&clock, &frame, nullptr) == noErr && clock) {
        made |= kClockView;
        DisposeControl(clock);
    }
    HIViewRef timer = nullptr;
    if (QV_ChargeTimerView::Create(&timer, &frame, nullptr) == noErr && timer) {
        made |= kChargeTimerView;
        DisposeControl(timer);
    }
    return made;
}

}  // namespace

void* QV_FrameworkProbeFactory(CFAllocatorRef, CFUUIDRef typeID) {
    if (!CFEqual(typeID, TypeID())) return nullptr;
    return probe::createInstance(&kTable, FactoryID());
}

HRESULT FrameworkProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
    return probe::queryInstance(thisPointer, iid, InterfaceID(), ppv);
}

ULONG FrameworkProbeAddRef(void* thisPointer) { return probe::addRefInstance(thisPointer); }

ULONG FrameworkProbeRelease(void* thisPointer) { return probe::releaseInstance(thisPointer); }

UInt32 FrameworkProbeMakeEach(void*) { return makeToolbarItems() | makeViews(); }
