#pragma once
// The text of the text field and the numeric combo box as their routines read and clean it.
// Private to QV_Lib/.

#include <string>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvlib {

// Backspace, Delete and the four arrows: the keys that edit or move without typing a character,
// which the filters always let through.
inline bool IsEditingKey(int charCode) {
    return charCode == 8 || charCode == 127 || (charCode >= 28 && charCode <= 31);
}

// The whole text of the edit text, however long.
std::string WholeText(ControlRef control);
// The decimal number a text starts with ("%d"), 0 when it starts with none.
int NumberIn(const std::string& text);
std::string DecimalText(int number);

// A class's cleaning of a text, which writes the text back to the control when it changed it.
using TextCleaner = void (*)(ControlRef control, std::string& text);
// What the validation routines do: clean the whole text, however long, so that cleaning never
// loses the text's end. An error leaves the text as it is: it must not reach the platform.
void CleanWholeText(ControlRef control, TextCleaner clean);
// What the post-update routines do: nothing while an active input area exists; once the
// inline input is confirmed, clean the UTF-16 text made into Mac Japanese. Always true.
Boolean CleanConfirmedInput(UniCharArrayHandle text, UniCharCount length, UniCharArrayOffset start,
                            UniCharArrayOffset end, void* control, TextCleaner clean);

}  // namespace qvlib
