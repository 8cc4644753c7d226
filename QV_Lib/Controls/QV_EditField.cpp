#include "QV_Lib/Controls/QV_EditField.h"

#include <string>

#include "QV_Lib/Controls/QV_FieldText.h"

namespace {

constexpr OSType kSettingsCreator = 'QVTX';
constexpr OSType kPasswordProperty = 'PASW';
constexpr OSType kMaxLengthProperty = 'MXLN';
constexpr OSType kKeyFilterProperty = 'KYFL';
constexpr SInt32 kEveryKeyClass = 31;

template <class Value>
Value propertyOr(QV_Control& control, OSType tag, Value fallback) {
    Value value = fallback;
    if (control.GetProperty(kSettingsCreator, tag, sizeof value, &value, nullptr)) return fallback;
    return value;
}

template <class Value>
void setProperty(QV_Control& control, OSType tag, Value value) {
    control.SetProperty(kSettingsCreator, tag, sizeof value, &value);
}

}  // namespace

void QV_EditField::SetPassword(Boolean password) {
    setProperty(*this, kPasswordProperty, password);
}

Boolean QV_EditField::IsPassword() { return propertyOr<Boolean>(*this, kPasswordProperty, false); }

void QV_EditField::SetMaxLength(int length) {
    setProperty(*this, kMaxLengthProperty, static_cast<SInt32>(length));
}

int QV_EditField::GetMaxLength() { return propertyOr<SInt32>(*this, kMaxLengthProperty, 0); }

void QV_EditField::StoreKeyFilter(int mask) {
    setProperty(*this, kKeyFilterProperty, static_cast<SInt32>(mask));
}

int QV_EditField::GetKeyFilter() {
    return propertyOr<SInt32>(*this, kKeyFilterProperty, kEveryKeyClass);
}

void QV_EditField::SetSingleLine(Boolean singleLine) {
    SetData(kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine, &singleLine);
}

Boolean QV_EditField::IsSingleLine() {
    Boolean singleLine = false;
    GetData(kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine, &singleLine,
            nullptr);
    return singleLine;
}

void QV_EditField::SetSelection(SInt16 start, SInt16 end) {
    ControlEditTextSelectionRec selection{.selStart = start, .selEnd = end};
    SetData(kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection, &selection);
}

void QV_EditField::GetSelection(SInt16& start, SInt16& end) {
    ControlEditTextSelectionRec selection{};
    GetData(kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection, &selection,
            nullptr);
    start = selection.selStart;
    end = selection.selEnd;
}

void QV_EditField::SetNumber(int number) { SetItemText(qvlib::DecimalText(number).c_str()); }

int QV_EditField::GetNumber() {
    std::string text;
    GetItemText(text);
    return qvlib::NumberIn(text);
}

void QV_EditField::InstallRoutines(ControlKeyFilterUPP keyFilter,
                                   ControlEditTextValidationUPP validation,
                                   EditUnicodePostUpdateUPP postUpdate) {
    SetData(kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof keyFilter, &keyFilter);
    SetData(kControlEditTextPart, kControlEditTextValidationProcTag, sizeof validation,
            &validation);
    SetData(kControlEditTextPart, kControlEditUnicodeTextPostUpdateProcTag, sizeof postUpdate,
            &postUpdate);
}
