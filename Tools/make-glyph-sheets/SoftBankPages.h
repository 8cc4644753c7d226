#pragma once
// The J-Phone set's codes as the SoftBank codes of EmojiSources.txt. The set keeps the
// carrier's six pages of pictograms as rows of the user-defined area (lead bytes F0, F1, F5
// and F6), where the SoftBank column has the same pages at lead bytes F7, F9 and FB; a code
// keeps its page and its position in the page.

#include <cstdint>
#include <optional>

namespace glyphsheets {

// Nothing for a code outside the set's pages.
std::optional<std::uint16_t> softBankCode(std::uint16_t jPhoneCode);

}  // namespace glyphsheets
