#pragma once
// Shift-JIS character boundaries, judged from byte values as the platform judges them.
// Private to Platform/.

#include <cstddef>

#include "Platform/TextServices/ScriptKind.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {

// The byte count of the character that starts at text[0]: 2 for a lead byte with a byte
// after it, 1 otherwise (a lead byte at the end stands alone).
inline std::size_t characterLength(const unsigned char* text, std::size_t remaining) {
    return remaining >= 2 && shiftjis::isLeadByte(text[0]) ? 2 : 1;
}

// The offset at which the character holding text[offset] starts, as if the text were
// scanned from its start; reads no byte after text[offset].
std::size_t characterStart(const unsigned char* text, std::size_t offset);

// The role of text[offset] in a script: smSingleByte, smFirstByte or smLastByte.
SInt16 byteType(const unsigned char* text, std::size_t offset, ScriptKind script);

}  // namespace qvplat
