#pragma once
// The script calls take 16-bit lengths, so longer texts go to them in pieces cut between
// characters. Private to QV_Lib/.

#include <string_view>
#include <vector>

namespace qvlib {

// One empty piece for the empty text, so that a caller still makes its call once.
std::vector<std::string_view> scriptChunks(std::string_view text);

}  // namespace qvlib
