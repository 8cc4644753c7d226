#pragma once
// The Unicode character of every code of code page 932 and back, as the Shift-JIS codec reads
// and writes them: its tables are the one source, so the script services' tables, built from
// these answers, agree with the text every platform string holds. Private to Platform/.

#include <cstdint>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvplat {

class Cp932Map {
public:
    // A single byte (below 0x100) or a two-byte code (lead × 256 + trail); 0 when the code
    // has no character.
    static char16_t toUnicode(std::uint16_t code);
    // The code the codec writes for the character; 0 when it has none.
    static std::uint16_t fromUnicode(char16_t character);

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
};

}  // namespace qvplat
