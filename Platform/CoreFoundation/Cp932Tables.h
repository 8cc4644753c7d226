#pragma once
// Code page 932's tables, as the Shift-JIS codec reads them: a character for each byte and
// each lead and trail pair, a code for each UTF-16 unit. They are not written by hand: the
// build writes them (Tools/make-cp932-tables) from the ICU codec the platform served these
// encodings with before, so they answer what it answered. Private to Platform/.

#include <cstddef>
#include <cstdint>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

// Not exported from the platform, so that the codec reaches them directly rather than through
// the global offset table, which it would otherwise read again after every byte it writes.
#pragma GCC visibility push(hidden)

namespace qvplat::cp932 {

// The lead bytes 0x81-0x9F and 0xE0-0xFC, flipped in bit 5, are the one run 0xA1-0xDC, so a
// lead's row in the two-byte table costs no lookup; any other byte's row is kLeadCount or more.
constexpr std::size_t kLeadCount = 60;
constexpr unsigned leadRow(unsigned char byte) { return (byte ^ 0x20u) - 0xA1u; }

constexpr bool rowsFollowLeadBytes() {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        if ((leadRow(value) < kLeadCount) != shiftjis::isLeadByte(value)) return false;
    }
    return true;
}
static_assert(rowsFollowLeadBytes());

// A character no code has, which stands for none in the decoding tables.
constexpr char16_t kNoCharacter = 0xFFFF;
// Indexed by leadRow(lead) * 256 + trail: the character, or kNoCharacter.
extern const char16_t kTwoByte[kLeadCount * 256];
// Indexed by any byte but a lead byte: the character, or kNoCharacter. ASCII bytes are each
// their own character.
extern const char16_t kSingle[256];

// Indexed by UTF-16 unit: the bytes of its code as they are written, lead and trail, or a
// one-byte code twice, so that the encoder may always write two and keep the length's worth.
// A unit without a code has both bytes one of the two values below, with which no code begins.
// Surrogates have no code of their own.
struct CodeBytes {
    std::uint8_t first;
    std::uint8_t second;
};
extern const CodeBytes kCodeBytes[0x10000];
// No code: the loss byte stands for the character, or without one the text stops before it.
constexpr std::uint8_t kNoCode = 0xFF;
// No code, and the character is left out, loss byte or not, as ICU leaves out the
// default-ignorable ones (zero-width space, variation selectors, ...).
constexpr std::uint8_t kLeftOut = 0xFE;
// The length of a unit's code, when it has one: a byte for ASCII and half-width katakana, two
// for the rest. Known from the unit alone, it is known before the table is read.
constexpr unsigned codeLength(char16_t unit) {
    // Sums of carries rather than comparisons, which the compiler would make branches of: 1,
    // plus one from 0x80 on, less one over 0xFF61-0xFF9F.
    const std::uint32_t value = unit;
    return 1 + ((value + 0xFF80) >> 16) - ((value + 0x9F) >> 16) + ((value + 0x60) >> 16);
}

// The code points beyond the BMP (none has a code) that are left out the same way, as
// ascending ranges.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
extern const CodePointRange kLeftOutBeyondBmp[];
extern const std::size_t kLeftOutBeyondBmpCount;

}  // namespace qvplat::cp932

#pragma GCC visibility pop
