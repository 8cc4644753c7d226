#include "Platform/TextServices/Cp932Map.h"

#include "Platform/CoreFoundation/Cp932Tables.h"

namespace qvplat {
namespace {

char16_t characterOf(char16_t entry) { return entry == cp932::kNoCharacter ? 0 : entry; }

}  // namespace

char16_t Cp932Map::toUnicode(std::uint16_t code) {
    const auto lead = static_cast<unsigned char>(code >> 8);
    const auto trail = static_cast<unsigned char>(code & 0xFF);
    if (code < 0x100) return shiftjis::isLeadByte(trail) ? 0 : characterOf(cp932::kSingle[trail]);
    if (!shiftjis::isLeadByte(lead) || !shiftjis::isTrailByte(trail)) return 0;
    return characterOf(cp932::kTwoByte[cp932::leadRow(lead) * 256 + trail]);
}

std::uint16_t Cp932Map::fromUnicode(char16_t character) {
    const cp932::CodeBytes bytes = cp932::kCodeBytes[character];
    if (bytes.first >= cp932::kLeftOut) return 0;
    // A one-byte code stands twice in the table; no one-byte code is a lead byte.
    if (!shiftjis::isLeadByte(bytes.first)) return bytes.first;
    return static_cast<std::uint16_t>(bytes.first << 8 | bytes.second);
}

}  // namespace qvplat
