#pragma once
// Case of the Roman letters of the Japanese script: ASCII and the full-width letters of
// row 3 (Ａ 0x8260 to Ｚ 0x8279, ａ 0x8281 to ｚ 0x829A). Private to Platform/.

#include <cstdint>

namespace qvplat {

enum class LetterCase { Upper, Lower };

constexpr std::uint8_t withCase(std::uint8_t byte, LetterCase letterCase) {
    if (letterCase == LetterCase::Upper && byte >= 'a' && byte <= 'z') return byte - 0x20;
    if (letterCase == LetterCase::Lower && byte >= 'A' && byte <= 'Z') return byte + 0x20;
    return byte;
}

constexpr std::uint16_t withCase(std::uint16_t code, LetterCase letterCase) {
    if (letterCase == LetterCase::Upper && code >= 0x8281 && code <= 0x829A) return code - 0x21;
    if (letterCase == LetterCase::Lower && code >= 0x8260 && code <= 0x8279) return code + 0x21;
    return code;
}

}  // namespace qvplat
