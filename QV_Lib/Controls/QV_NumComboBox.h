#pragma once
// A combo box for a number: typing is limited to digits, the list of suggested entries is
// filled and read by index, and the text is read and written as a number. Its settings are
// kept as the text field's are (QV_EditField).

#include <string>

#include "QV_Lib/Controls/QV_EditField.h"

class QV_NumComboBox : public QV_EditField {
public:
    explicit QV_NumComboBox(ControlRef control);

    // Installs the key filter, the validation and the post-update routine; the filter is
    // fixed, so the mask is not stored.
    void SetKeyFilter(int mask);

    // The list; indexes count from 0.
    ItemCount GetItemCount();
    // The new entry's index, -1 when it could not be added.
    long AppendItem(const char* text);
    OSStatus InsertItem(const char* text, long index);
    // The entry's text in Mac Japanese; `text` is left as it was when the status is not 0.
    OSStatus CopyItemText(std::string& text, long index);
    OSStatus RemoveItem(long index);
    // From the last entry to the first; the status of the first removal that fails, else 0.
    OSStatus ClearItems();

    // Digits, Backspace, Delete and the arrows pass; every other key is refused.
    static ControlKeyFilterResult KeyFilter(ControlRef control, SInt16* keyCode, SInt16* charCode,
                                            EventModifiers* modifiers);
    // A text that is a number (digits only) stays; any other becomes "1".
    static void TextValidation(ControlRef control, std::string& text);

    static ControlKeyFilterUPP sKeyFilterUPP;
    static ControlEditTextValidationUPP sValidationUPP;
    static EditUnicodePostUpdateUPP sInlinePostUpdateUPP;

private:
    static void Validation(ControlRef control);
    static Boolean InlinePostUpdate(UniCharArrayHandle text, UniCharCount length,
                                    UniCharArrayOffset start, UniCharArrayOffset end,
                                    void* control);
};
