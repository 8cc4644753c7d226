#include "QV_Lib/Windows/QV_ViewUtils.h"

#include "QV_Lib/Windows/QV_Rect.h"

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

}  // namespace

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
