#include "QV_Lib/Controls/QV_EditSettings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace qvlib {
namespace {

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

void SetPassword(QV_Control& control, Boolean password) {
    setProperty(control, kPasswordProperty, password);
}

Boolean IsPassword(QV_Control& control) {
    return propertyOr<Boolean>(control, kPasswordProperty, false);
}

void SetMaxLength(QV_Control& control, int length) {
    setProperty(control, kMaxLengthProperty, static_cast<SInt32>(length));
}

int GetMaxLength(QV_Control& control) { return propertyOr<SInt32>(control, kMaxLengthProperty, 0); }

void SetKeyFilterMask(QV_Control& control, int mask) {
    setProperty(control, kKeyFilterProperty, static_cast<SInt32>(mask));
}

int GetKeyFilterMask(QV_Control& control) {
    return propertyOr<SInt32>(control, kKeyFilterProperty, kEveryKeyClass);
}

void SetSingleLine(QV_Control& control, Boolean singleLine) {
    control.SetData(kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine,
                    &singleLine);
}

Boolean IsSingleLine(QV_Control& control) {
    Boolean singleLine = false;
    control.GetData(kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine,
                    &singleLine, nullptr);
    return singleLine;
}

void SetSelection(QV_Control& control, SInt16 start, SInt16 end) {
    ControlEditTextSelectionRec selection{.selStart = start, .selEnd = end};
    control.SetData(kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection,
                    &selection);
}

void GetSelection(QV_Control& control, SInt16& start, SInt16& end) {
    ControlEditTextSelectionRec selection{};
    control.GetData(kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection,
                    &selection, nullptr);
    start = selection.selStart;
    end = selection.selEnd;
}

void InstallRoutines(QV_Control& control, ControlKeyFilterUPP keyFilter,
                     ControlEditTextValidationUPP validation, EditUnicodePostUpdateUPP postUpdate) {
    control.SetData(kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof keyFilter,
                    &keyFilter);
    control.SetData(kControlEditTextPart, kControlEditTextValidationProcTag, sizeof validation,
                    &validation);
    control.SetData(kControlEditTextPart, kControlEditUnicodeTextPostUpdateProcTag,
                    sizeof postUpdate, &postUpdate);
}

std::string WholeText(ControlRef control) {
    Size size = 0;
    if (GetControlDataSize(control, kControlEditTextPart, kControlEditTextTextTag, &size) !=
            noErr ||
        size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    Size actual = 0;
    GetControlData(control, kControlEditTextPart, kControlEditTextTextTag, size, text.data(),
                   &actual);
    text.resize(static_cast<std::size_t>(std::min(actual, size)));
    return text;
}

// Read as "%d" reads it, with a number too large for an int kept at the int's limit instead
// of overflowing.
int NumberIn(const std::string& text) {
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

void CleanWholeText(ControlRef control, TextCleaner clean) {
    try {
        std::string text = WholeText(control);
        clean(control, text);
    } catch (const QV_Error&) {
        // The control keeps its text as it is.
    }
}

Boolean CleanConfirmedInput(UniCharArrayHandle text, UniCharCount length, UniCharArrayOffset start,
                            UniCharArrayOffset end, void* control, TextCleaner clean) {
    if (start != kNoActiveInputArea || end != kNoActiveInputArea) return true;
    try {
        QV_String unicode(reinterpret_cast<unsigned short**>(text), static_cast<long>(length));
        std::string bytes;
        unicode.Get(bytes);
        clean(static_cast<ControlRef>(control), bytes);
    } catch (const QV_Error&) {
        // The control keeps its text as it is.
    }
    return true;
}

std::string DecimalText(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    return text;
}

}  // namespace qvlib
