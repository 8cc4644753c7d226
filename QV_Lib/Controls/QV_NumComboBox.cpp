#include "QV_Lib/Controls/QV_NumComboBox.h"

#include <algorithm>

#include "Platform/Media/Sound.h"
#include "QV_Lib/Controls/QV_FieldText.h"
#include "QV_Lib/Strings/QV_String.h"

ControlKeyFilterUPP QV_NumComboBox::sKeyFilterUPP = nullptr;
ControlEditTextValidationUPP QV_NumComboBox::sValidationUPP = nullptr;
EditUnicodePostUpdateUPP QV_NumComboBox::sInlinePostUpdateUPP = nullptr;

namespace {

bool isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QV_NumComboBox::QV_NumComboBox(ControlRef control) : QV_EditField(control) {}

void QV_NumComboBox::SetKeyFilter(int) {
    if (!sKeyFilterUPP) sKeyFilterUPP = NewControlKeyFilterUPP(&KeyFilter);
    if (!sValidationUPP) sValidationUPP = NewControlEditTextValidationUPP(&Validation);
    if (!sInlinePostUpdateUPP) {
        sInlinePostUpdateUPP = NewEditUnicodePostUpdateUPP(&InlinePostUpdate);
    }
    InstallRoutines(sKeyFilterUPP, sValidationUPP, sInlinePostUpdateUPP);
}

ItemCount QV_NumComboBox::GetItemCount() { return HIComboBoxGetItemCount(Control()); }

long QV_NumComboBox::AppendItem(const char* text) {
    ControlRef control = Control();
    QV_String item(text);
    CFIndex index = -1;
    if (HIComboBoxAppendTextItem(control, item, &index) != noErr) return -1;
    return static_cast<long>(index);
}

OSStatus QV_NumComboBox::InsertItem(const char* text, long index) {
    ControlRef control = Control();
    QV_String item(text);
    return HIComboBoxInsertTextItemAtIndex(control, index, item);
}

OSStatus QV_NumComboBox::CopyItemText(std::string& text, long index) {
    CFStringRef copy = nullptr;
    OSStatus status = HIComboBoxCopyTextItemAtIndex(Control(), index, &copy);
    if (status != noErr) return status;
    if (!copy) return -1;
    QV_String item(copy);
    CFRelease(copy);
    item.Get(text);
    return noErr;
}

OSStatus QV_NumComboBox::RemoveItem(long index) {
    return HIComboBoxRemoveItemAtIndex(Control(), index);
}

OSStatus QV_NumComboBox::ClearItems() {
    for (long index = static_cast<long>(GetItemCount()) - 1; index >= 0; --index) {
        if (OSStatus status = RemoveItem(index)) return status;
    }
    return noErr;
}

ControlKeyFilterResult QV_NumComboBox::KeyFilter(ControlRef, SInt16*, SInt16* charCode,
                                                 EventModifiers*) {
    const int c = static_cast<unsigned char>(*charCode);
    const bool passes = qvlib::IsEditingKey(c) || (c >= '0' && c <= '9');
    return passes ? kControlKeyFilterPassKey : kControlKeyFilterBlockKey;
}

// A text chosen from the list or pasted is kept when it is a number already, and anything else
// beeps and becomes "1"; the platform asks
// for validation after every change that did not come from the keys, a choice from the list
// among them.
void QV_NumComboBox::TextValidation(ControlRef control, std::string& text) {
    if (isNumber(text)) return;
    SysBeep(1);
    QV_NumComboBox(control).SetItemText("1");
}

void QV_NumComboBox::Validation(ControlRef control) {
    qvlib::CleanWholeText(control, &TextValidation);
}

Boolean QV_NumComboBox::InlinePostUpdate(UniCharArrayHandle text, UniCharCount length,
                                         UniCharArrayOffset start, UniCharArrayOffset end,
                                         void* control) {
    return qvlib::CleanConfirmedInput(text, length, start, end, control, &TextValidation);
}
