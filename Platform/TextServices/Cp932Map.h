#pragma once
// The Unicode character of every code of code page 932 and back, read once from ICU's
// converter; the tables of the script services are built from it. Private to Platform/.

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {

class Cp932Map {
public:
    static const Cp932Map& the();

    // A single byte (below 0x100) or a two-byte code (lead × 256 + trail); 0 when the code
    // has no character.
    char16_t toUnicode(std::uint16_t code) const;
    // The lowest code of the character, so JIS X 0208 wins over the extension rows; 0 when
    // the character has none.
    std::uint16_t fromUnicode(char16_t character) const;

    // Every valid two-byte code in ascending order, assigned or not.
    template <class Visit>
    static void forEachTwoByteCode(Visit visit) {
        for (unsigned lead = 0; lead <= 0xFF; ++lead) {
            if (!shiftjis::isLeadByte(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0; trail <= 0xFF; ++trail) {
                if (shiftjis::isTrailByte(static_cast<unsigned char>(trail))) {
                    visit(static_cast<std::uint16_t>(lead << 8 | trail));
                }
            }
        }
    }

private:
    Cp932Map();

    std::vector<char16_t> single_;
    // Indexed by lead (0x81-0x9F, then 0xE0-0xFC) × 256 + trail.
    std::vector<char16_t> twoByte_;
    // (character, code), sorted by character.
    std::vector<std::pair<char16_t, std::uint16_t>> reverse_;
};

}  // namespace qvplat
