#pragma once
// Base64 (RFC 4648, standard alphabet) as property lists carry their data. Private to
// Platform/.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvplat {

// Whitespace anywhere is skipped and the final padding may be left out; any other character
// outside the alphabet, or padding before the end, gives nothing.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);
// Lines of at most `lineLength` characters (0: one line), each ended by a newline.
std::string encodeBase64(std::span<const unsigned char> bytes, std::size_t lineLength = 0);

}  // namespace qvplat
