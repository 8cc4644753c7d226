#pragma once
// What the text field and the numeric combo box share: the settings they keep on their platform
// control, as control properties with creator 'QVTX' (password, maximum length in bytes, key
// filter mask) and as the edit text's data (single line, selection), and their text read and
// written as a number. A property that is missing reads as its default, so any wrapper of the
// same control sees the same settings.

#include "QV_Lib/Controls/QV_Control.h"

class QV_EditField : public QV_Control {
public:
    using QV_Control::QV_Control;

    void SetPassword(Boolean password);
    Boolean IsPassword();
    void SetMaxLength(int length);
    // 0, no limit, when none is stored.
    int GetMaxLength();
    // Every class (31) when no mask is stored.
    int GetKeyFilter();
    void SetSingleLine(Boolean singleLine);
    Boolean IsSingleLine();
    // Byte offsets into the text.
    void SetSelection(SInt16 start, SInt16 end);
    void GetSelection(SInt16& start, SInt16& end);

    // The decimal text of the number ("%d"), through SetItemText.
    void SetNumber(int number);
    // The number the text starts with; 0 for an empty text or one that starts with none.
    int GetNumber();

protected:
    void StoreKeyFilter(int mask);
    // A class's three routines, set as the control's edit-text data.
    void InstallRoutines(ControlKeyFilterUPP keyFilter, ControlEditTextValidationUPP validation,
                         EditUnicodePostUpdateUPP postUpdate);
};
