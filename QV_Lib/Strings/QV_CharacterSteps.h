#pragma once
// Walking Shift-JIS text character by character. Positions handed in must start a character.
// Private to QV_Lib/.

#include <cstddef>
#include <string_view>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvlib {

// Whether the byte at `at` is the first byte of a two-byte character, even with no byte
// after it. The platform's byte rules, which CharacterByteType applies to the system script,
// asked inline: the walks below ask them of every byte, and a call each would cost more than
// the work they do.
inline bool isFirstByte(std::string_view text, std::size_t at) {
    return at < text.size() && shiftjis::isLeadByte(static_cast<unsigned char>(text[at]));
}

// 2 for a first byte with a byte after it, 1 otherwise: a first byte at the very end stands
// alone.
inline std::size_t characterLength(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && isFirstByte(text, at) ? 2 : 1;
}

// Whether a character starts at `at`, given that one starts at `from`, without walking from
// `from`: a byte that cannot be a first byte ends a character, whether it is one or the second
// of two, so after the last such byte before `at` the first bytes stand in pairs, and an odd one
// out is the first byte of the character holding `at`. Nothing before `from` is read.
inline bool startsCharacter(std::string_view text, std::size_t from, std::size_t at) {
    std::size_t firstBytes = 0;
    while (firstBytes < at - from &&
           shiftjis::isLeadByte(static_cast<unsigned char>(text[at - 1 - firstBytes]))) {
        ++firstBytes;
    }
    return firstBytes % 2 == 0;
}

// The last character boundary at or before `limit`, walking from the boundary `from`.
std::size_t characterCut(std::string_view text, std::size_t from, std::size_t limit);

// The first character boundary at or after `position`, walking from the boundary `from`.
std::size_t characterBoundaryFrom(std::string_view text, std::size_t from, std::size_t position);

}  // namespace qvlib
