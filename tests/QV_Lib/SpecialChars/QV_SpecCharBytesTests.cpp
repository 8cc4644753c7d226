// Byte and character types with pictograms as double-byte characters, and pictograms
// replaced for text that leaves the system.
#include <gtest/gtest.h>

#include <string>

#include "Platform/TextServices/TextServices.h"
#include "Support/QV_Lib/SpecialChars/SpecialCharsResources.h"
#include "Support/ShiftJISText.h"

namespace {

using sctest::SpecialCharsTest;

struct ByteCase {
    const char* label;
    std::string text;
    int offset;
    int byteType;
};

TEST_F(SpecialCharsTest, CharByteTakesPictogramsOfTheSetAsDoubleByte) {
    const ByteCase cases[] = {
        {"pictogram's lead byte",
         "\xF8\x9F"
         "AB",
         0, smFirstByte},
        {"pictogram's trail byte",
         "\xF8\x9F"
         "AB",
         1, smLastByte},
        {"letter after it",
         "\xF8\x9F"
         "AB",
         2, smSingleByte},
        // F8F8 and F89F are both i-mode codes: the one that begins at the byte wins.
        {"byte ending one pictogram and beginning another", "\xF8\xF8\x9F", 1, smFirstByte},
        {"after that, the second one's trail", "\xF8\xF8\x9F", 2, smLastByte},
        {"kanji left to the script",
         "\x88\x9F"
         "A",
         1, smLastByte},
    };
    QV_SpecialChars::CreateSpecialChars(0);
    for (const ByteCase& c : cases) {
        EXPECT_EQ(QV_SpecialChars::CharByte(c.text.c_str(), c.offset, smCurrentScript), c.byteType)
            << c.label << " (" << hex(c.text) << " at " << c.offset << ")";
    }
}

TEST_F(SpecialCharsTest, CharByteWithoutAnObjectIsTheScripts) {
    const std::string text = "\xF8\xF8\x9F";
    EXPECT_EQ(QV_SpecialChars::CharByte(text.c_str(), 1, smCurrentScript), smLastByte);
    EXPECT_EQ(QV_SpecialChars::CharByte(text.c_str(), 2, smCurrentScript), smFirstByte);
}

TEST_F(SpecialCharsTest, CharTypeOfBothBytesOfAPictogramIsUserDefinedIdeographic) {
    QV_SpecialChars::CreateSpecialChars(2);
    const std::string text =
        "A\xF1\x40"
        "B\xF8\x9F";
    EXPECT_EQ(QV_SpecialChars::CharType(text.c_str(), 1, smCurrentScript), 0x8204);
    EXPECT_EQ(QV_SpecialChars::CharType(text.c_str(), 2, smCurrentScript), 0x8204);
    EXPECT_EQ(QV_SpecialChars::CharType(text.c_str(), 0, smCurrentScript),
              CharacterType(const_cast<Ptr>(text.c_str()), 0, smCurrentScript));
    // An i-mode code is not a pictogram of set 2: the script's answer, sign-extended.
    EXPECT_EQ(
        QV_SpecialChars::CharType(text.c_str(), 4, smCurrentScript),
        static_cast<SInt16>(CharacterType(const_cast<Ptr>(text.c_str()), 4, smCurrentScript)));
}

struct TransCase {
    const char* label;
    std::string text;
    std::string expected;
};

TEST_F(SpecialCharsTest, TransSpecCharWithAltCharReplacesTheWholeAreaWhateverTheSet) {
    const TransCase cases[] = {
        {"i-mode code between letters",
         "A\xF8\x9F"
         "B",
         "A\x81\xA0"
         "B"},
        {"J-Phone code", "\xF0\x40", "\x81\xA0"},
        {"area's last code", "\xF9\xFC\xF9\xFF", "\x81\xA0\x81\xA0"},
        {"lone lead byte at the end", "\xF8\x9F\xF8", "\x81\xA0\xF8"},
        {"kanji", sjis("亜漢字"), sjis("亜漢字")},
        {"code past the area", "\xFA\x40", "\xFA\x40"},
        {"area's bytes as a kanji's trail and a lone lead", "\x81\xF8\x9F", "\x81\xF8\x9F"},
        {"empty", "", ""},
    };
    QV_SpecialChars::CreateSpecialChars(2);
    for (const TransCase& c : cases) {
        std::string text = c.text;
        QV_SpecialChars::TransSpecCharWithAltChar(text);
        EXPECT_EQ(hex(text), hex(c.expected)) << c.label;
    }
}

}  // namespace
