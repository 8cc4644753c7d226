#pragma once
// The replacements a user may choose for characters the output encoding cannot
// represent; without one, such a character stops the conversion.

#include <optional>
#include <string_view>

namespace qvtext {

enum class Fallback { Geta, Box, Question };

std::optional<Fallback> fallbackNamed(std::string_view name);
// U+3013 GETA MARK, U+25A1 WHITE SQUARE or '?'.
char16_t replacementFor(Fallback fallback);

}  // namespace qvtext
