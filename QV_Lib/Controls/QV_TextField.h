#pragma once
// An edit text with the input rules of phone data: the characters it takes can be limited to
// classes (the key filter mask), its text to a maximum length in bytes of Mac Japanese, and it
// can be a password or a single-line field. Keys that break the rules are refused as they are
// typed (KeyFilter); the whole text is cleaned (TextValidation) after every change that came
// otherwise: a paste, a cut or clear, confirmed inline input. The settings live on the control
// (QV_EditField), so any wrapper of the same control sees them.

#include <string>

#include "QV_Lib/Controls/QV_EditField.h"

// Bits of the key filter mask: the classes of characters allowed.
enum : int {
    kQVKeyDigits = 1,       // "0" to "9"
    kQVKeyTelephone = 2,    // the bytes of gTextCntl_TelChars
    kQVKeyASCII = 4,        // printable ASCII, 0x20 to 0x7E
    kQVKeyHalfKana = 8,     // half-width katakana and signs, 0xA0 to 0xDF
    kQVKeyDoubleByte = 16,  // double-byte (full-width) characters
};

extern const char gTextCntl_TelChars[];

class QV_TextField : public QV_EditField {
public:
    explicit QV_TextField(ControlRef control);

    // Stores the mask and installs the key filter, the validation and the post-update routine.
    void SetKeyFilter(int mask);

    // A password field's text is set as its password text.
    void SetItemText(const char* text) override;

    // kControlKeyFilterPassKey or kControlKeyFilterBlockKey for a typed key, by the field's
    // settings as they are now.
    static ControlKeyFilterResult KeyFilter(ControlRef control, SInt16* keyCode, SInt16* charCode,
                                            EventModifiers* modifiers);
    // Cleans the text by the field's settings and writes it back when that changed it.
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
