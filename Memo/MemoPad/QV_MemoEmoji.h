#pragma once
// The memo's text as other programs take it from the clipboard: UTF-16 in which each
// pictogram of the current carrier set is the Unicode emoji that stands for it. A pictogram
// without one, or a code of the user-defined area that the set does not know, becomes
// "□", as pictograms do whenever text leaves the system.

#include <string>
#include <string_view>

#include "Platform/CoreFoundation/MacTypes.h"

// `set` is the carrier set the codes belong to; -1 for none.
std::u16string QV_MemoTextAsUnicode(std::string_view sjis, int set);
// Adds the text's 'utxt' flavour to the current scrap, beside the Shift-JIS 'TEXT' the editor
// put there; the current set is gSpecialChars'.
OSStatus QV_PutMemoUnicodeFlavor(std::string_view sjis);
