#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

TEST(ToUpperToLower, ChangeLettersOfBothWidthsAndNoSecondByte) {
    const struct {
        const char* label;
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"ASCII", "abC1", "ABC1", "abc1"},
        {"full-width letters", sjis("ａＢ"), sjis("ＡＢ"), sjis("ａｂ")},
        // ア is 83 41: its second byte reads as "A".
        {"second bytes that read as letters", sjis("アｱ"), sjis("アｱ"), sjis("アｱ")},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string out = "sentinel";
        ToUpper(c.text.c_str(), out);
        EXPECT_EQ(hex(out), hex(c.upper)) << c.label;
        ToLower(c.text.c_str(), out);
        EXPECT_EQ(hex(out), hex(c.lower)) << c.label;
    }
}

TEST(ToUpperToLower, TextsPast32KBKeepTheirByteRoles) {
    // The ア straddles byte 32767, where a 16-bit offset would wrap.
    std::string text = std::string(32766, 'a') + sjis("ア") + "a";
    std::string out;
    ToUpper(text.c_str(), out);
    EXPECT_EQ(out, std::string(32766, 'A') + sjis("ア") + "A");
    ToLower(out.c_str(), out);
    EXPECT_EQ(out, text) << "the output may hold the text";
}

TEST(TrimString, RemovesBlanksFromTheAskedSides) {
    const struct {
        const char* label;
        std::string text;
        bool front;
        bool back;
        std::string expected;
        bool found;
    } cases[] = {
        {"both sides", "  a b  ", true, true, "a b", true},
        {"front only", "  a  ", true, false, "a  ", true},
        {"back only", "  a  ", false, true, "  a", true},
        {"no side asked", "  a  ", false, false, "  a  ", false},
        {"blanks only are left", "   ", true, true, "   ", false},
        {"empty", "", true, true, "", false},
        {"tabs and full-width blanks are not blanks", "\t" + sjis("　a　"), true, true,
         "\t" + sjis("　a　"), true},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(TrimString(s, c.front, c.back), c.found) << c.label;
        EXPECT_EQ(s, c.expected) << c.label;
    }
}
