#pragma once
// The replacements a user may choose for characters the output encoding cannot
// represent; without one, such a character stops the conversion.

#include <optional>
#include <string_view>

namespace qvtext {

// Name, for pictograms and emoji only: the character's name in brackets.
enum class Fallback { Geta, Box, Question, Name };

std::optional<Fallback> fallbackNamed(std::string_view name);
// U+3013 GETA MARK, U+25A1 WHITE SQUARE or '?'; '?' for Name, which only the maps between
// pictograms and emoji can give.
char16_t replacementFor(Fallback fallback);

}  // namespace qvtext
