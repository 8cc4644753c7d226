#pragma once
// How Japanese a text reads: what each character costs, in eighths of a bit, under a model
// of real Japanese text (scripts/make-guess-model builds it from Debian's Japanese manual
// pages). Of the readings of the same bytes in different encodings, the one whose
// characters cost least in all is the likeliest.

#include <cstdint>

namespace qvtext {

// The cost of one character: low for the kana, kanji and signs Japanese text is made of,
// high for controls and the characters of other scripts.
std::uint32_t japaneseCost(char32_t character);

}  // namespace qvtext
