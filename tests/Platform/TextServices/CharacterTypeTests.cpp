#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Platform/TextServices/TextServices.h"

namespace {

constexpr int kTwo = 0x8000;

std::string hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

int typeAt(std::string text, int offset) {
    return CharacterType(text.data(), static_cast<SInt16>(offset), smSystemScript) & 0xFFFF;
}

}  // namespace

TEST(CharacterType, GivesEachKindOfCharacterItsTypeClassAndFlags) {
    const struct {
        const char* label;
        std::string bytes;
        int expected;
    } cases[] = {
        {"space", " ", smCharPunct | smPunctBlank},
        {"digit", "7", smCharPunct | smPunctNumber},
        {"comma", ",", smCharPunct | smPunctNormal},
        {"percent sign", "%", smCharPunct | smPunctSymbol},
        {"upper-case ASCII letter", "Q", smCharAscii | smCharUpper},
        {"lower-case ASCII letter", "q", smCharAscii},
        {"half-width ｶ takes the voiced mark", "\xB6", smCharKatakana | smKanaHardOK},
        {"half-width ﾊ takes the semi-voiced mark", "\xCA", smCharKatakana | smKanaSoftOK},
        {"half-width ｧ is small", "\xA7", smCharKatakana | smKanaSmall},
        {"half-width ﾅ takes no mark", "\xC5", smCharKatakana},
        {"half-width ｳ takes the voiced mark (ヴ)", "\xB3", smCharKatakana | smKanaHardOK},
        {"half-width ｡ is punctuation", "\xA1", smCharPunct | smPunctNormal},
        {"half-width ﾞ is punctuation", "\xDE", smCharPunct | smPunctNormal},
        {"ideographic space", "\x81\x40", kTwo | smCharPunct | smPunctBlank},
        {"ideographic comma", "\x81\x41", kTwo | smCharPunct | smPunctNormal},
        {"full-width plus", "\x81\x7B", kTwo | smCharPunct | smPunctSymbol},
        {"iteration mark 々", "\x81\x58", kTwo | smCharPunct | smPunctRepeat},
        {"full-width digit ３", "\x82\x52", kTwo | smCharPunct | smPunctNumber},
        {"full-width Ａ", "\x82\x60", kTwo | smCharAscii | smCharUpper},
        {"full-width ａ", "\x82\x81", kTwo | smCharAscii},
        {"hiragana か", "\x82\xA9", kTwo | smCharHiragana | smKanaHardOK},
        {"hiragana が", "\x82\xAA", kTwo | smCharHiragana},
        {"hiragana は", "\x82\xCD", kTwo | smCharHiragana | smKanaSoftOK},
        {"hiragana っ", "\x82\xC1", kTwo | smCharHiragana | smKanaSmall},
        {"katakana カ", "\x83\x4A", kTwo | smCharKatakana | smKanaHardOK},
        {"katakana ホ", "\x83\x7A", kTwo | smCharKatakana | smKanaSoftOK},
        {"katakana ヶ", "\x83\x96", kTwo | smCharKatakana | smKanaSmall},
        {"katakana ン", "\x83\x93", kTwo | smCharKatakana},
        {"prolonged sound mark ー", "\x81\x5B", kTwo | smCharKatakana},
        {"Greek Α", "\x83\x9F", kTwo | smCharTwoByteGreek | smCharUpper},
        {"Greek α", "\x83\xBF", kTwo | smCharTwoByteGreek},
        {"Cyrillic А", "\x84\x40", kTwo | smCharTwoByteRussian | smCharUpper},
        {"Cyrillic а", "\x84\x70", kTwo | smCharTwoByteRussian},
        {"box drawing ─", "\x84\x9F", kTwo | smCharPunct | smPunctGraphic},
        {"NEC circled ①", "\x87\x40", kTwo | smCharPunct | smPunctNumber},
        {"first-level kanji 亜 (first)", "\x88\x9F",
         kTwo | smCharIdeographic | smIdeographicLevel1},
        {"first-level kanji 腕 (last)", "\x98\x72", kTwo | smCharIdeographic | smIdeographicLevel1},
        {"second-level kanji 弌 (first)", "\x98\x9F",
         kTwo | smCharIdeographic | smIdeographicLevel2},
        {"second-level kanji 熙 (last)", "\xEA\xA4",
         kTwo | smCharIdeographic | smIdeographicLevel2},
        {"NEC-selected IBM kanji", "\xED\x40", kTwo | smCharIdeographic | smIdeographicLevel2},
        {"IBM extension kanji", "\xFA\x5C", kTwo | smCharIdeographic | smIdeographicLevel2},
        {"user-defined, first", "\xF0\x40", 0x8204},
        {"user-defined, last", "\xF9\xFC", 0x8204},
        {"unassigned code in row 3", "\x82\x40", kTwo | smCharPunct | smPunctNormal},
        {"second byte out of range", "\x82\x20", kTwo | smCharPunct | smPunctNormal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(typeAt(c.bytes, 0)), hex(c.expected)) << c.label << " at its first byte";
        if (c.bytes.size() == 2) {
            EXPECT_EQ(hex(typeAt(c.bytes, 1)), hex(c.expected)) << c.label << " at its second byte";
        }
    }
}

TEST(CharacterType, FindsTheCharacterOfAByteFromTheStartOfTheText) {
    // 0x83 0x61 is the katakana ャ: its second byte reads as 'a' but is not an ASCII letter.
    std::string text =
        "\x83\x83"
        "a\x83\x61";
    EXPECT_EQ(hex(typeAt(text, 1)), hex(kTwo | smCharKatakana | smKanaSmall));
    EXPECT_EQ(hex(typeAt(text, 2)), hex(smCharAscii));
    EXPECT_EQ(hex(typeAt(text, 4)), hex(CharacterType(text.data(), 3, smSystemScript)));
}

TEST(CharacterType, RomanScriptSeesOneByteCharacters) {
    std::string text =
        "\x82\xA0"
        "A";
    EXPECT_EQ(CharacterType(text.data(), 0, smRoman), smCharExtAscii);
    EXPECT_EQ(CharacterType(text.data(), 1, smRoman), smCharExtAscii);
    EXPECT_EQ(CharacterType(text.data(), 2, smRoman), smCharAscii | smCharUpper);
}

TEST(CharacterType, NullTextAndNegativeOffsetsArePunctuation) {
    char text[] = "A";
    EXPECT_EQ(CharacterType(nullptr, 0, smSystemScript), smCharPunct);
    EXPECT_EQ(CharacterType(text, -3, smSystemScript), smCharPunct);
}
