#pragma once
// Script text decoded through the platform strings for ICU's collation and word rules, with
// one UTF-16 unit for each character, so that unit indexes map back to byte offsets.
// Private to Platform/.

#include <cstddef>
#include <string>
#include <vector>

#include "Platform/TextServices/ScriptKind.h"

namespace qvplat {

struct ScriptText {
    std::u16string units;
    // The byte offset of each unit, and the byte length after the last.
    std::vector<std::size_t> byteOffsets;

    // A character that does not decode (a broken two-byte character, a byte without a
    // character) becomes U+FFFD, so the mapping holds for any bytes.
    static ScriptText decode(const unsigned char* bytes, std::size_t length, ScriptKind script);

    // The index of the unit whose character holds byte `offset`; the unit count for the end.
    std::size_t unitAt(std::size_t offset) const;
};

}  // namespace qvplat
