// The script services' code page 932 map held to the Shift-JIS codec every platform string goes
// through: the same character for every code, the same code for every character.
#include "Platform/TextServices/Cp932Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/CoreFoundation/ShiftJISCodec.h"

namespace {

using qvplat::Cp932Map;

// What the codec reads `bytes` as: its one character, or 0 when it refuses them.
char16_t codecCharacter(const std::vector<UInt8>& bytes) {
    qvplat::ShiftJISCodec codec;
    std::u16string text;
    if (!codec.decode(bytes, qvplat::Representation::Internal, qvplat::InvalidBytes::Fail, text)) {
        return 0;
    }
    return text.size() == 1 ? text[0] : char16_t{0xFFFF};
}

// The code the codec writes for `character` alone, or 0 when it writes none.
std::uint16_t codecCode(char16_t character) {
    qvplat::ShiftJISCodec codec;
    UInt8 bytes[4] = {};
    qvplat::ByteSink sink(bytes, sizeof bytes);
    codec.encode(std::u16string_view(&character, 1), qvplat::EncodeOptions{}, sink);
    if (sink.used() == 1) return bytes[0];
    if (sink.used() == 2) return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    return 0;
}

TEST(Cp932Map, ReadsEveryCodeAsTheCodecDoes) {
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const auto code = static_cast<std::uint16_t>(byte);
        if (shiftjis::isLeadByte(static_cast<unsigned char>(byte))) {
            EXPECT_EQ(Cp932Map::toUnicode(code), 0) << "lead byte " << byte << " alone";
            continue;
        }
        EXPECT_EQ(Cp932Map::toUnicode(code), codecCharacter({static_cast<UInt8>(byte)}))
            << "byte " << byte;
    }
    Cp932Map::forEachTwoByteCode([](std::uint16_t code) {
        const std::vector<UInt8> bytes = {static_cast<UInt8>(code >> 8),
                                          static_cast<UInt8>(code & 0xFF)};
        EXPECT_EQ(Cp932Map::toUnicode(code), codecCharacter(bytes)) << "code " << code;
    });
}

TEST(Cp932Map, GivesEveryCharacterTheCodeTheCodecWrites) {
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        if (unit >= 0xD800 && unit < 0xE000) continue;
        const auto character = static_cast<char16_t>(unit);
        EXPECT_EQ(Cp932Map::fromUnicode(character), codecCode(character)) << "U+" << unit;
    }
}

}  // namespace
