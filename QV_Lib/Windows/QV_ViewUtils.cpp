#include "QV_Lib/Windows/QV_ViewUtils.h"

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Windows/QV_Rect.h"
#include "QV_Lib/Windows/QV_WindowViews.h"

namespace {

// The text of text controls, as a string reference the reader owns.
constexpr OSType kControlTextTag = 'cfst';

struct Found {
    HIViewRef view;
    OSStatus status;
};

Found findControl(HIViewRef parent, OSType signature, SInt32 number) {
    HIViewRef view = nullptr;
    OSStatus status = HIViewFindByID(parent, HIViewID{signature, number}, &view);
    return Found{status == noErr ? view : nullptr, status};
}

// Searches below `parent`, never `parent` itself: taking the content view out of its window
// would leave the window without one.
HIViewRef findBelow(HIViewRef parent, const HIViewID& id) {
    for (HIViewRef child = HIViewGetFirstSubview(parent); child; child = HIViewGetNextView(child)) {
        HIViewRef found = nullptr;
        if (HIViewFindByID(child, id, &found) == noErr) return found;
    }
    return nullptr;
}

// Takes the view out of the window so that it outlives it; its superview's reference
// becomes the caller's.
HIViewRef takeViewOutOfWindow(WindowRef window, const HIViewID& id) {
    HIViewRef content = QV_GetContentView(window);
    HIViewRef view = content ? findBelow(content, id) : nullptr;
    if (view && HIViewRemoveFromSuperview(view) != noErr) return nullptr;
    return view;
}

}  // namespace

HIViewRef QV_LoadViewFromNib(OSType signature, SInt32 number, CFStringRef windowName,
                             CFStringRef nibName, CFBundleRef bundle) {
    IBNibRef nib = nullptr;
    if (CreateNibReferenceWithCFBundle(bundle ? bundle : CFBundleGetMainBundle(), nibName, &nib) !=
        noErr) {
        return nullptr;
    }
    WindowRef window = nullptr;
    HIViewRef view = nullptr;
    if (CreateWindowFromNib(nib, windowName, &window) == noErr) {
        view = takeViewOutOfWindow(window, HIViewID{signature, number});
        DisposeWindow(window);
    }
    DisposeNibReference(nib);
    return view;
}

Boolean QV_EqualControlID(const ControlID* a, const ControlID* b) {
    if (!a || !b) return false;
    return a->signature == b->signature && a->id == b->id;
}

OSStatus QV_EnableControl(ControlRef control, Boolean enable) {
    return enable ? EnableControl(control) : DisableControl(control);
}

SInt32 QV_GetControlValue(HIViewRef parent, OSType signature, SInt32 number) {
    Found found = findControl(parent, signature, number);
    return found.view ? GetControl32BitValue(found.view) : 1;
}

OSStatus QV_SetControlValue(HIViewRef parent, OSType signature, SInt32 number, SInt32 value) {
    Found found = findControl(parent, signature, number);
    if (!found.view) return found.status;
    SetControl32BitValue(found.view, value);
    return noErr;
}

CFStringRef QV_GetControlString(HIViewRef parent, OSType signature, SInt32 number) {
    Found found = findControl(parent, signature, number);
    if (!found.view) return nullptr;
    CFStringRef text = nullptr;
    if (GetControlData(found.view, kControlEntireControl, kControlTextTag, sizeof text, &text,
                       nullptr) != noErr) {
        return nullptr;
    }
    return text;
}

OSStatus QV_SetControlString(HIViewRef parent, OSType signature, SInt32 number, CFStringRef text) {
    Found found = findControl(parent, signature, number);
    if (!found.view) return found.status;
    return SetControlData(found.view, kControlEntireControl, kControlTextTag, sizeof text, &text);
}

OSStatus QV_ConvertQDRect(Rect* ioRect, HIViewRef from, HIViewRef to) {
    if (!ioRect) return paramErr;
    HIRect rect = QV_Rect(*ioRect);
    OSStatus status = HIViewConvertRect(&rect, from, to);
    if (status == noErr) *ioRect = QV_Rect(rect);
    return status;
}
