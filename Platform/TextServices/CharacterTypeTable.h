#pragma once
// The character types of the Japanese script: one value per single byte and per two-byte
// code, built once from the JIS X 0208 rows and the extension rows of code page 932.
// Private to Platform/.

#include <array>

#include "Platform/TextServices/TextServices.h"

namespace qvplat {

class CharacterTypeTable {
public:
    static const CharacterTypeTable& the();

    SInt16 single(unsigned char byte) const { return single_[byte]; }
    // Any lead byte and any second byte, valid or not.
    SInt16 twoByte(unsigned char lead, unsigned char trail) const;
    // The Roman script's view: ASCII as in Japanese, every other byte an extended character.
    SInt16 roman(unsigned char byte) const;

private:
    CharacterTypeTable();

    static constexpr int kLeadCount = 60;
    std::array<SInt16, 256> single_{};
    std::array<std::array<SInt16, 256>, kLeadCount> double_{};
};

}  // namespace qvplat
