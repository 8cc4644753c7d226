#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

TEST(FindSubString, IgnoresWidthAndOptionallyCase) {
    const struct {
        const char* label;
        std::string text;
        std::string key;
        bool caseSensitive;
        bool found;
    } cases[] = {
        {"same bytes", "memo pad", "pad", true, true},
        {"half-width key in full-width text", sjis("ＭＥＭＯ"), "EM", true, true},
        {"half-width kana in full-width kana", sjis("カタカナ"), sjis("ﾀｶ"), true, true},
        {"voiced kana joined before searching", sjis("ガイド"), sjis("ｶﾞｲ"), true, true},
        {"case differs, sensitive", "Memo", "memo", true, false},
        {"case differs, insensitive", "Memo", "mEMO", false, true},
        {"full-width case differs, insensitive", sjis("ａｂ"), "AB", false, true},
        {"absent", "memo", "pen", false, false},
        // モ檎 is 83 82 8C 9F; ぁ (82 9F) straddles the two characters.
        {"key across two characters", sjis("モ檎"), sjis("ぁ"), true, false},
        {"key found after a straddling copy", sjis("モ檎ぁ"), sjis("ぁ"), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindSubString(c.text.c_str(), c.key.c_str(), c.caseSensitive), c.found)
            << c.label;
    }
}

TEST(FindSubString, NullOrEmptyKeyOrTextFindsNothing) {
    EXPECT_FALSE(FindSubString("memo", "", true));
    EXPECT_FALSE(FindSubString("memo", nullptr, false));
    EXPECT_FALSE(FindSubString(nullptr, "m", false));
}

TEST(ReplaceString, ReplacesTheKeyWithinItsFieldWidth) {
    const struct {
        const char* label;
        std::string text;
        const char* value;
        std::string expected;
        int pos;
        int len;
    } cases[] = {
        {"no width", "[%name]", "abc", "[abc]", 1, 3},
        {"centred, extra blank after", "[%name(8)]", "abc", "[  abc   ]", 1, 8},
        {"cut to the width", "[%name(8)]", "abcdefghij", "[abcdefgh]", 1, 8},
        {"exactly the width", "[%name(8)]", "abcdefgh", "[abcdefgh]", 1, 8},
        {"width 0 is no width", "[%name(0)]", "abc", "[abc]", 1, 3},
        {"digits without their closing parenthesis", "[%name(4]", "ab", "[ ab ]", 1, 4},
        {"parenthesis without digits", "[%name()]", "ab", "[ab]", 1, 2},
        {"only the first occurrence", "%name %name", "x", "x %name", 0, 1},
        {"null value is empty", "[%name(2)]", nullptr, "[  ]", 1, 2},
        {"a cut keeps two-byte characters whole, a blank keeps the width", "[%name(3)]",
         "\x93\xFA\x96\x7B", "[\x93\xFA ]", 1, 3},
        {"a huge width is capped", "%name(99999999999999999999)", "", std::string(65535, ' '), 0,
         65535},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        int pos = -1;
        int len = -1;
        EXPECT_TRUE(ReplaceString(s, "%name", c.value, &pos, &len)) << c.label;
        EXPECT_EQ(hex(s), hex(c.expected)) << c.label;
        EXPECT_EQ(pos, c.pos) << c.label;
        EXPECT_EQ(len, c.len) << c.label;
    }
}

TEST(ReplaceString, NoOccurrenceClearsPositionAndLength) {
    const struct {
        const char* label;
        std::string text;
        const char* key;
    } cases[] = {
        {"absent", "[%other]", "%name"},
        {"empty key", "abc", ""},
        {"null key", "abc", nullptr},
        // ア is 83 41: a key "A" must not take its second byte.
        {"key inside a two-byte character", sjis("ア"), "A"},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        int pos = -1;
        int len = -1;
        EXPECT_FALSE(ReplaceString(s, c.key, "x", &pos, &len)) << c.label;
        EXPECT_EQ(s, c.text) << c.label;
        EXPECT_EQ(pos, 0) << c.label;
        EXPECT_EQ(len, 0) << c.label;
    }
}

TEST(ReplaceAllString, ReplacesEachOccurrenceOnceAndCountsThem) {
    std::string s = "%n, %n(3) and %n";
    EXPECT_EQ(ReplaceAllString(s, "%n", "ab"), 3);
    EXPECT_EQ(s, "ab, ab  and ab");

    std::string growing = "a-a";
    EXPECT_EQ(ReplaceAllString(growing, "a", "aa"), 2) << "a value holding the key ends";
    EXPECT_EQ(growing, "aa-aa");

    std::string none = "text";
    EXPECT_EQ(ReplaceAllString(none, "%n", "x"), 0);
}

TEST(ReplaceIntString, FormatsTheValueAsADecimal) {
    std::string s = "No.%n(5)";
    int pos = -1;
    int len = -1;
    EXPECT_TRUE(ReplaceIntString(s, "%n", -42, &pos, &len));
    EXPECT_EQ(s, "No. -42 ");
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(len, 5);
}

TEST(ReplaceEOL, EveryLineEndBecomesTheGivenOne) {
    const struct {
        const char* label;
        std::string text;
        const char* eol;
        std::string expected;
    } cases[] = {
        {"CR LF, CR and LF", "a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
        {"to CR LF", "a\nb\n", "\r\n", "a\r\nb\r\n"},
        {"LF CR is two line ends", "a\n\rb", "|", "a||b"},
        {"a CR at the very end", "a\r", "\n", "a\n"},
        {"null end of line removes them", "a\r\nb", nullptr, "ab"},
        {"a second byte that reads as LF stays",
         "\x82\n"
         "b\n",
         "|",
         "\x82\n"
         "b|"},
        {"a first byte at the very end is dropped", "ab\x82", "\n", "ab"},
        {"kanji kept", sjis("日本\r\n語"), "\n", sjis("日本\n語")},
        {"first bytes in pairs before a LF", "\x81\x81\n", "|", "\x81\x81|"},
        {"an odd first byte takes the LF", "\x81\x81\x81\nb\n", "|", "\x81\x81\x81\nb|"},
        {"a LF after a CR that is a second byte", "\x82\r\n", "|", "\x82\r|"},
        {"line ends already as asked", "a\r\nb\r\n", "\r\n", "a\r\nb\r\n"},
        {"kept line ends, a first byte dropped", "a\nb\x82", "\n", "a\nb"},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        ReplaceEOL(s, c.eol);
        EXPECT_EQ(hex(s), hex(c.expected)) << c.label;
    }
}

namespace {

// Line ends replaced the plain way, a character at a time, to hold the scanning one to.
std::string lineEndsReplacedOneByOne(const std::string& s, std::string_view lineEnd) {
    std::string result;
    for (std::size_t i = 0; i < s.size();) {
        if (shiftjis::isLeadByte(static_cast<unsigned char>(s[i]))) {
            if (i + 1 < s.size()) result.append(s, i, 2);
            i += 2;
        } else if (s[i] == '\r' || s[i] == '\n') {
            result += lineEnd;
            i += s.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        } else {
            result += s[i++];
        }
    }
    return result;
}

}  // namespace

TEST(ReplaceEOL, AgreesWithACharacterByCharacterWalkOnRandomText) {
    // First bytes that are also second bytes, and line ends, often, so that they meet.
    const char alphabet[] = {'a',    '\r',   '\n',   '\x81', '\x9F',
                             '\xE0', '\xFC', '\x40', '\xA1', '\x80'};
    std::mt19937 random(12);
    for (int round = 0; round < 5000; ++round) {
        std::string text(random() % 80, ' ');
        for (char& byte : text) byte = alphabet[random() % sizeof alphabet];
        for (const char* eol : {"\n", "\r\n", "\r", "", "<>"}) {
            std::string s = text;
            ReplaceEOL(s, eol);
            ASSERT_EQ(hex(s), hex(lineEndsReplacedOneByOne(text, eol)))
                << hex(text) << " to " << hex(eol);
        }
    }
}
