#pragma once
// The settings that the text field and the numeric combo box keep on their platform control:
// control properties with creator 'QVTX' (password, maximum length in bytes, key filter mask)
// and the edit text's data (single line, selection). A property that is missing reads as its
// default. Private to QV_Lib/.

#include <string>

#include "QV_Lib/Controls/QV_Control.h"

namespace qvlib {

inline constexpr OSType kSettingsCreator = 'QVTX';
inline constexpr OSType kPasswordProperty = 'PASW';
inline constexpr OSType kMaxLengthProperty = 'MXLN';
inline constexpr OSType kKeyFilterProperty = 'KYFL';
// Every class of the key filter mask.
inline constexpr int kEveryKeyClass = 31;

void SetPassword(QV_Control& control, Boolean password);
Boolean IsPassword(QV_Control& control);
void SetMaxLength(QV_Control& control, int length);
// 0, no limit, when absent.
int GetMaxLength(QV_Control& control);
void SetKeyFilterMask(QV_Control& control, int mask);
int GetKeyFilterMask(QV_Control& control);
void SetSingleLine(QV_Control& control, Boolean singleLine);
Boolean IsSingleLine(QV_Control& control);
void SetSelection(QV_Control& control, SInt16 start, SInt16 end);
void GetSelection(QV_Control& control, SInt16& start, SInt16& end);

// The three routines of a class, set as the control's edit-text data.
void InstallRoutines(QV_Control& control, ControlKeyFilterUPP keyFilter,
                     ControlEditTextValidationUPP validation, EditUnicodePostUpdateUPP postUpdate);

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
