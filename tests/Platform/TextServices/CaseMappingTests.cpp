#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Platform/TextServices/TextServices.h"
#include "Support/ShiftJISText.h"

namespace {

using Change = void (*)(Ptr, SInt32, ScriptCode);

std::string changed(Change change, std::string text, ScriptCode script = smSystemScript) {
    change(text.data(), static_cast<SInt16>(text.size()), script);
    return text;
}

}  // namespace

TEST(UppercaseText, ChangesAsciiAndFullWidthLettersOnly) {
    const struct {
        const char* label;
        std::string from;
        std::string to;
    } cases[] = {
        {"ASCII", "abc XYZ 09", "ABC XYZ 09"},
        {"full-width ａｚ", "\x82\x81\x82\x9A", "\x82\x60\x82\x79"},
        {"trail byte 0x61 of ャ stays", "\x83\x61", "\x83\x61"},
        {"trail byte 0x7A of a kanji stays", "\x88\x7A", "\x88\x7A"},
        {"Greek and Cyrillic stay", "\x83\xBF\x84\x70", "\x83\xBF\x84\x70"},
        {"half-width katakana stay", "\xB1\xB6", "\xB1\xB6"},
        {"lead byte at the end, then nothing", "a\x82", "A\x82"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(changed(UppercaseText, c.from)), hex(c.to)) << c.label;
    }
}

TEST(LowercaseText, ChangesAsciiAndFullWidthLettersOnly) {
    const struct {
        const char* label;
        std::string from;
        std::string to;
    } cases[] = {
        {"ASCII", "ABC xyz", "abc xyz"},
        {"full-width ＡＺ", "\x82\x60\x82\x79", "\x82\x81\x82\x9A"},
        {"trail byte 0x41 of ア stays", "\x83\x41", "\x83\x41"},
        {"trail byte 0x5A of ズ stays", "\x83\x59", "\x83\x59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(changed(LowercaseText, c.from)), hex(c.to)) << c.label;
    }
}

TEST(StripDiacritics, RemovesTheSoundMarksOfFullWidthKana) {
    const struct {
        const char* label;
        std::string from;
        std::string to;
    } cases[] = {
        {"ガ becomes カ", "\x83\x4B", "\x83\x4A"},
        {"パ becomes ハ", "\x83\x70", "\x83\x6E"},
        {"ヴ becomes ウ", "\x83\x94", "\x83\x45"},
        {"が becomes か", "\x82\xAA", "\x82\xA9"},
        {"カ and kanji stay", "\x83\x4A\x93\xFA", "\x83\x4A\x93\xFA"},
        {"half-width ｶﾞ keeps its length", "\xB6\xDE", "\xB6\xDE"},
        {"ASCII keeps its case", "aB", "aB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(changed(StripDiacritics, c.from)), hex(c.to)) << c.label;
    }
}

TEST(UppercaseStripDiacritics, DoesBoth) {
    EXPECT_EQ(hex(changed(UppercaseStripDiacritics, "a\x83\x4B\x82\x81")),
              hex("A\x83\x4A\x82\x60"));
}

TEST(UppercaseText, ByteTableFoldsEveryLetterByteLikeTheSearchMapExpects) {
    // The search builds its byte map by running the table 0..255 through the routine as one
    // text; 'a'-'z' stand before the first lead byte and so fold.
    std::string table;
    for (int byte = 0; byte < 256; ++byte) table += static_cast<char>(byte);
    std::string folded = changed(UppercaseText, table, smJapanese);
    for (int byte = 0; byte < 256; ++byte) {
        int expected = byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
        EXPECT_EQ(static_cast<unsigned char>(folded[byte]), expected) << "byte " << byte;
    }
}

TEST(UppercaseText, IgnoresNullTextNegativeLengthsAndUnavailableScripts) {
    UppercaseText(nullptr, 5, smSystemScript);
    std::string text = "abc";
    UppercaseText(text.data(), -1, smSystemScript);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(changed(UppercaseText, "abc", smKorean), "abc");
    EXPECT_EQ(changed(UppercaseText, "a\x82\x61", smRoman),
              "A\x82"
              "A")
        << "the Roman script has no two-byte characters";
}
