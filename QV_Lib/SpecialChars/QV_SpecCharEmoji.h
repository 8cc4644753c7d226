#pragma once
// The standard Unicode emoji that Unicode's EmojiSources.txt gives for the carriers'
// pictograms, and back: for the editor and the host to show a pictogram as the emoji any
// font draws, or to take emoji from elsewhere into a carrier's codes. The table is made at
// build time from the Debian copy of EmojiSources.txt and the sets' code lists.

#include <span>
#include <string_view>

#include "QV_Lib/SpecialChars/QV_SpecCodeLists.h"

struct QV_SpecCharEmoji {
    QV_SpecCode code;       // a code of the set's list
    const char* emoji;      // UTF-8: one code point, or a sequence (keycaps, flags)
    const char16_t* units;  // the same in UTF-16
    const char* name;       // Unicode's name of each code point, joined by " + "
};

// The set's pictograms that have an emoji, in code-list order; empty for a set outside 0-3.
std::span<const QV_SpecCharEmoji> QV_GetSpecCharEmojiTable(int set);
// The emoji of the pictogram `code` in `set`; null when it has none.
const QV_SpecCharEmoji* QV_GetSpecCharEmoji(int set, int code);
// The pictogram of `set` that stands for `emoji` (UTF-8; emoji presentation selectors,
// U+FE0F, are no part of the match), the first in code-list order; null when none does.
const QV_SpecCharEmoji* QV_GetSpecCharForEmoji(int set, std::string_view emoji);
