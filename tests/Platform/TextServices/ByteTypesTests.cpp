#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/TextServices.h"

namespace {

std::vector<SInt16> byteTypes(std::string text, ScriptCode script = smSystemScript) {
    std::vector<SInt16> types;
    for (std::size_t i = 0; i < text.size(); ++i) {
        types.push_back(CharacterByteType(text.data(), static_cast<SInt16>(i), script));
    }
    return types;
}

constexpr SInt16 S = smSingleByte;
constexpr SInt16 F = smFirstByte;
constexpr SInt16 L = smLastByte;

}  // namespace

TEST(CharacterByteType, TellsEachByteItsRoleByScanningFromTheStart) {
    const struct {
        const char* label;
        std::string bytes;
        std::vector<SInt16> expected;
    } cases[] = {
        {"ASCII", "ab", {S, S}},
        {"hiragana between ASCII", "a\x82\xA0z", {S, F, L, S}},
        {"kanji pair", "\x93\xFA\x96\x7B", {F, L, F, L}},
        {"half-width katakana are single bytes", "\xB6\xDE", {S, S}},
        {"trail byte in the ASCII letter range", "\x83\x61\x61", {F, L, S}},
        {"trail byte in the lead-byte range", "\x81\x81\x81", {F, L, F}},
        {"run of lead-valued bytes", "\x88\x9F\x88\x9F\x88", {F, L, F, L, F}},
        {"user-defined character", "\xF0\x40", {F, L}},
        {"second byte out of range still pairs",
         "\x82\x0D"
         "a",
         {F, L, S}},
        {"second byte NUL still pairs", std::string("\x82\0a", 3), {F, L, S}},
        {"lead byte at the very end", "a\x82", {S, F}},
        {"NUL bytes are single", std::string("\0\0", 2), {S, S}},
        {"0x80, 0xA0 and 0xFD-0xFF are single", "\x80\xA0\xFD\xFE\xFF", {S, S, S, S, S}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(byteTypes(c.bytes), c.expected) << c.label;
    }
}

TEST(CharacterByteType, AnswersTheSameForEveryNameOfTheJapaneseScript) {
    std::string text =
        "\x82\xA0"
        "a";
    for (ScriptCode script : {smSystemScript, smCurrentScript, smJapanese}) {
        EXPECT_EQ(byteTypes(text, script), (std::vector<SInt16>{F, L, S})) << script;
    }
}

TEST(CharacterByteType, RomanAndUnavailableScriptsHaveOnlySingleBytes) {
    std::string text =
        "\x82\xA0"
        "a";
    for (ScriptCode script : {smRoman, smKorean, ScriptCode{77}}) {
        EXPECT_EQ(byteTypes(text, script), (std::vector<SInt16>{S, S, S})) << script;
    }
}

TEST(CharacterByteType, OffsetsOutsideTheTextAndNullTextAreSingleBytes) {
    char text[] = "\x82\xA0";
    EXPECT_EQ(CharacterByteType(text, -1, smSystemScript), smSingleByte);
    EXPECT_EQ(CharacterByteType(nullptr, 0, smSystemScript), smSingleByte);
}

TEST(CharacterByteType, AgreesWithAScanFromTheStartOverLongLeadRuns) {
    // Every mix of lead-valued bytes, trail-only bytes and ASCII up to six bytes long.
    const unsigned char alphabet[] = {0x81, 0x41, 0xE0, 0xA1};
    for (int length = 1; length <= 6; ++length) {
        int combinations = 1 << (2 * length);
        for (int pattern = 0; pattern < combinations; ++pattern) {
            std::string text;
            for (int i = 0; i < length; ++i) text += alphabet[(pattern >> (2 * i)) & 3];
            std::vector<SInt16> scanned;
            for (std::size_t i = 0; i < text.size();) {
                unsigned char byte = static_cast<unsigned char>(text[i]);
                bool lead = shiftjis::isLeadByte(byte);
                if (lead && i + 1 < text.size()) {
                    scanned.insert(scanned.end(), {F, L});
                    i += 2;
                } else {
                    scanned.push_back(lead ? F : S);
                    i += 1;
                }
            }
            ASSERT_EQ(byteTypes(text), scanned) << "pattern " << pattern << " length " << length;
        }
    }
}
