#pragma once
// An edit text with the input rules of phone data: the characters it takes can be limited to
// classes (the key filter mask), its text to a maximum length in bytes of Mac Japanese, and it
// can be a password or a single-line field. Keys that break the rules are refused as they are
// typed (KeyFilter); the whole text is cleaned (TextValidation) after every change that came
// otherwise: a paste, a cut or clear, confirmed inline input. The settings live on the control
// (QV_EditSettings), so any wrapper of the same control sees them.

#include <string>

#include "QV_Lib/Controls/QV_Control.h"

// Bits of the key filter mask: the classes of characters allowed.
enum : int {
    kQVKeyDigits = 1,       // "0" to "9"
    kQVKeyTelephone = 2,    // the bytes of gTextCntl_TelChars
    kQVKeyASCII = 4,        // printable ASCII, 0x20 to 0x7E
    kQVKeyHalfKana = 8,     // half-width katakana and signs, 0xA0 to 0xDF
    kQVKeyDoubleByte = 16,  // double-byte (full-width) characters
};

extern const char gTextCntl_TelChars[];

class QV_TextField : public QV_Control {
public:
    explicit QV_TextField(ControlRef control);

    void SetPassword(Boolean password);
    Boolean IsPassword();
    void SetMaxLength(int length);
    int GetMaxLength();
    // Stores the mask and installs the key filter, the validation and the post-update routine.
    void SetKeyFilter(int mask);
    // Every class (31) when no mask is stored; a mask of 0 limits no class either.
    int GetKeyFilter();
    void SetSingleLine(Boolean singleLine);
    Boolean IsSingleLine();
    // Byte offsets into the text.
    void SetSelection(SInt16 start, SInt16 end);
    void GetSelection(SInt16& start, SInt16& end);

    // A password field's text is set as its password text.
    void SetItemText(const char* text) override;
    void GetItemText(std::string& text) override;
    void SetNumber(int number);
    // The number the text starts with; 0 for an empty text or one that starts with none.
    int GetNumber();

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
