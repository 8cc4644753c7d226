#pragma once
// Walking Shift-JIS text character by character, with each byte's role asked of the
// platform. Positions handed in must start a character. Private to QV_Lib/.

#include <cstddef>
#include <string_view>

namespace qvlib {

// Whether the byte at `at` is the first byte of a two-byte character, even with no byte
// after it.
bool isFirstByte(std::string_view text, std::size_t at);

// 2 for a first byte with a byte after it, 1 otherwise: a first byte at the very end stands
// alone.
std::size_t characterLength(std::string_view text, std::size_t at);

// The last character boundary at or before `limit`, walking from the boundary `from`.
std::size_t characterCut(std::string_view text, std::size_t from, std::size_t limit);

// The first character boundary at or after `position`, walking from the boundary `from`.
std::size_t characterBoundaryFrom(std::string_view text, std::size_t from, std::size_t position);

}  // namespace qvlib
