#include "QV_Lib/Controls/QV_FieldText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace qvlib {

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
