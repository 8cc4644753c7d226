#include "QV_Lib/Controls/QV_Control.h"

#include <cstring>
#include <vector>

#include "QV_Lib/Utils/QV_Utils.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Controls/QV_Control";
constexpr OSType kTextTag = 'text';

void fail(int code, int line = __builtin_LINE()) { ThrowError(code, nullptr, kSourceFile, line); }

}  // namespace

QV_Control::QV_Control(ControlRef control) { SetControlRef(control); }

QV_Control::~QV_Control() {
    if (mControl && IsValidControlHandle(mControl)) LetGo();
}

void QV_Control::SetControlRef(ControlRef control) {
    // Letting go first could dispose of the very control to be held.
    if (control == mControl) return;
    if (mControl) LetGo();
    mControl = control;
    if (mControl) CFRetain(mControl);
}

void QV_Control::LetGo() {
    ControlRef held = mControl;
    mControl = nullptr;
    if (CFGetRetainCount(held) > 1) {
        CFRelease(held);
    } else {
        DisposeControl(held);
    }
}

ControlRef QV_Control::Control() const {
    if (!mControl) fail(kQVControlMissingErr);
    return mControl;
}

OSStatus QV_Control::SetDefaultButton(Boolean isDefault) {
    Control();
    SetData(kControlButtonPart, kControlPushButtonDefaultTag, sizeof isDefault, &isDefault);
    return noErr;
}

OSStatus QV_Control::SetCancelButton(Boolean isCancel) {
    Control();
    SetData(kControlButtonPart, kControlPushButtonCancelTag, sizeof isCancel, &isCancel);
    return noErr;
}

OSStatus QV_Control::Activate(Boolean activate) {
    return activate ? ActivateControl(Control()) : DeactivateControl(Control());
}

Boolean QV_Control::IsActive() { return IsControlActive(Control()); }

OSStatus QV_Control::Enable(Boolean enable) {
    return enable ? EnableControl(Control()) : DisableControl(Control());
}

Boolean QV_Control::IsEnable() { return IsControlEnabled(Control()); }

OSStatus QV_Control::SetVisibility(Boolean visible, Boolean redraw) {
    return SetControlVisibility(Control(), visible, redraw);
}

Boolean QV_Control::IsVisible() { return IsControlVisible(Control()); }

void QV_Control::SetData(SInt16 part, OSType tag, SInt32 size, const void* data) {
    if (SetControlData(Control(), part, tag, size, data) != noErr) fail(kQVControlDataErr);
}

void QV_Control::GetData(SInt16 part, OSType tag, SInt32 size, void* data, long* actualSize) {
    Size actual = 0;
    if (GetControlData(Control(), part, tag, size, data, &actual) != noErr) {
        fail(kQVControlDataErr);
    }
    if (actualSize) *actualSize = static_cast<long>(actual);
}

void QV_Control::SetProperty(OSType creator, OSType tag, UInt32 size, const void* data) {
    if (SetControlProperty(Control(), creator, tag, size, data) != noErr) {
        fail(kQVControlDataErr);
    }
}

Boolean QV_Control::GetProperty(OSType creator, OSType tag, UInt32 size, void* data,
                                unsigned long* actualSize) {
    ByteCount actual = 0;
    OSStatus status = GetControlProperty(Control(), creator, tag, size, &actual, data);
    if (status == noErr && actualSize) *actualSize = static_cast<unsigned long>(actual);
    return status != noErr;
}

void QV_Control::SetItemText(const char* text) {
    Control();
    if (!text) return;
    SetData(kControlEditTextPart, kTextTag, static_cast<SInt32>(std::strlen(text)), text);
}

void QV_Control::GetItemText(std::string& text) {
    std::vector<char> bytes(kMaxItemText + 1, '\0');
    long actual = 0;
    GetData(kControlEditTextPart, kTextTag, kMaxItemText, bytes.data(), &actual);
    if (actual <= kMaxItemText) {
        text.assign(bytes.data(), static_cast<std::size_t>(actual));
    } else {
        CopyString(bytes.data(), text, kMaxItemText);
    }
}

OSStatus QV_Control::SetFontSize(SInt16) {
    ControlFontStyleRec style{};
    style.flags = kControlUseFontMask;
    style.font = kControlFontSmallSystemFont;
    return SetControlFontStyle(Control(), &style);
}

Boolean QV_Control::GetControl(HIViewRef parent, const ControlID& id) {
    HIViewRef found = nullptr;
    if (!parent || HIViewFindByID(parent, id, &found) != noErr || !found) return false;
    SetControlRef(found);
    return true;
}

void QV_Control::SetTitle(const char* title) {
    ControlRef control = Control();
    std::string kept;
    CopyString(title, kept, 255);
    Str255 pascal;
    CStringToPascal(kept.c_str(), pascal, sizeof pascal);
    SetControlTitle(control, pascal);
}

void QV_Control::GetTitle(std::string& title) {
    Str255 pascal;
    GetControlTitle(Control(), pascal);
    PascalToString(pascal, title);
}

void QV_Control::SetBounds(Rect* bounds) { SetControlBounds(Control(), bounds); }

void QV_Control::GetBounds(Rect* bounds) { GetControlBounds(Control(), bounds); }

void QV_Control::SetMaximum(SInt32 maximum) { SetControl32BitMaximum(Control(), maximum); }

SInt32 QV_Control::GetValue() { return GetControl32BitValue(Control()); }
