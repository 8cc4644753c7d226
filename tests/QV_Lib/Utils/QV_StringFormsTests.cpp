#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

namespace {

// A length-prefixed string with room to spare, filled with a sentinel beyond its bytes.
struct Pascal {
    unsigned char bytes[300];

    Pascal() { std::memset(bytes, '#', sizeof bytes); }
    explicit Pascal(const std::string& text) : Pascal() {
        bytes[0] = static_cast<unsigned char>(text.size());
        std::memcpy(bytes + 1, text.data(), text.size());
    }
    std::string text() const {
        return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
    }
    unsigned char after() const { return bytes[bytes[0] + 1]; }
};

}  // namespace

TEST(PascalStrings, CopiesKeepAtMostSizeLessOneBytes) {
    const struct {
        const char* label;
        std::string text;
        int size;
        std::string expected;
    } cases[] = {
        {"fits", "abc", 10, "abc"},
        {"exactly fits", "abc", 4, "abc"},
        {"cut", "abcdef", 4, "abc"},
        {"room for the length byte only", "abc", 1, ""},
        {"a length byte holds 255 at most", std::string(300, 'x'), 300, std::string(255, 'x')},
    };
    for (const auto& c : cases) {
        Pascal fromString;
        StringToPascal(c.text, fromString.bytes, c.size);
        EXPECT_EQ(fromString.text(), c.expected) << c.label;
        EXPECT_EQ(fromString.after(), '#') << c.label << ": nothing after the bytes";

        Pascal fromC;
        CStringToPascal(c.text.c_str(), fromC.bytes, c.size);
        EXPECT_EQ(fromC.text(), c.expected) << c.label;

        if (c.text.size() <= 255) {
            Pascal source(c.text);
            Pascal copy;
            PascalStrCopy(source.bytes, copy.bytes, c.size);
            EXPECT_EQ(copy.text(), c.expected) << c.label;

            char cString[300];
            std::memset(cString, '#', sizeof cString);
            PascalToCString(source.bytes, cString, c.size);
            EXPECT_EQ(std::string(cString), c.expected) << c.label;
        }
    }
}

TEST(PascalStrings, NoRoomWritesNothing) {
    Pascal untouched;
    StringToPascal("abc", untouched.bytes, 0);
    CStringToPascal("abc", untouched.bytes, -1);
    EXPECT_EQ(untouched.bytes[0], '#');
    char cString[4] = "###";
    PascalToCString(Pascal("abc").bytes, cString, 0);
    EXPECT_EQ(std::string(cString), "###");
}

TEST(PascalToString, TakesTheCountedBytesIncludingNuls) {
    std::string s = "sentinel";
    PascalToString(Pascal(std::string("a\0b", 3)).bytes, s);
    EXPECT_EQ(s, std::string("a\0b", 3));
    PascalToString(Pascal("").bytes, s);
    EXPECT_EQ(s, "");
}

TEST(CopyCString, CutsBetweenCharacters) {
    std::string kanji = sjis("日本語");
    const struct {
        const char* label;
        std::string from;
        int size;
        std::string expected;
        bool whole;
    } cases[] = {
        {"fits", "abc", 3, "abc", true},
        {"cut at the size", "abcdef", 4, "abcd", false},
        {"cut after a whole kanji", kanji, 4, sjis("日本"), false},
        {"cut inside a kanji keeps the text before it", kanji, 3, sjis("日"), false},
        {"cut inside the first kanji", kanji, 1, "", false},
        {"cut after a kana and inside a kanji", sjis("ｱ日"), 2, sjis("ｱ"), false},
    };
    for (const auto& c : cases) {
        char to[16];
        std::memset(to, '#', sizeof to);
        EXPECT_EQ(CopyCString(c.from.c_str(), to, c.size), c.whole) << c.label;
        EXPECT_EQ(hex(to), hex(c.expected)) << c.label;
        EXPECT_EQ(to[c.size + 1], '#') << c.label << ": at most size + 1 bytes written";

        std::string copy = "sentinel";
        EXPECT_EQ(CopyString(c.from.c_str(), copy, c.size), c.whole) << c.label;
        EXPECT_EQ(hex(copy), hex(c.expected)) << c.label;
    }
}

TEST(CopyCString, SizeBelowOneDoesNothing) {
    char to[4] = "###";
    EXPECT_TRUE(CopyCString("abc", to, 0));
    EXPECT_TRUE(CopyCString("abc", to, -3));
    EXPECT_EQ(std::string(to), "###");
    std::string copy = "sentinel";
    EXPECT_TRUE(CopyString("abc", copy, 0));
    EXPECT_EQ(copy, "sentinel");
}
