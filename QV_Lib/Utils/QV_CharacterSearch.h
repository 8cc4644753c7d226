#pragma once
// Searching Shift-JIS text for whole characters. Private to QV_Lib/.

#include <string_view>

namespace qvlib {

// The first occurrence of `key` at or after the character boundary `from` that begins where
// a character begins; npos when there is none or the key is empty. A bare byte search would
// also find ぁ (82 9F) across モ檎 (83 82 8C 9F).
std::size_t findCharacters(std::string_view text, std::string_view key, std::size_t from = 0);

}  // namespace qvlib
