#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

namespace {

constexpr unsigned long kNoMoreFields = ULONG_MAX;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> all;
    for (unsigned long pos = 0; pos != kNoMoreFields && all.size() < 100;) {
        all.push_back(GetColumnInString(line, pos));
    }
    return all;
}

using Fields = std::vector<std::string>;

}  // namespace

TEST(GetColumnInString, ReadsPlainAndQuotedFields) {
    const struct {
        const char* label;
        std::string line;
        Fields expected;
    } cases[] = {
        {"quotes, commas and doubled quotes", "a,\"b,\"\"c\"\"\",d", {"a", "b,\"c\"", "d"}},
        {"empty fields between commas", "a,,b", {"a", "", "b"}},
        {"a trailing comma has no empty field after it", "a,", {"a"}},
        {"empty line", "", {""}},
        {"bytes after the closing quote are skipped", "\"a\"xyz,b", {"a", "b"}},
        {"unclosed quote runs to the end", "\"a,b", {"a,b"}},
        {"quote inside a plain field is kept", "a\"b,c", {"a\"b", "c"}},
        {"kanji", sjis("日本,\"語,\""), {sjis("日本"), sjis("語,")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fields(c.line), c.expected) << c.label;
    }
}

TEST(GetColumnInString, PositionMovesPastEachFieldThenToTheLargestValue) {
    std::string line = "a,\"b,\"\"c\"\"\",d";
    unsigned long pos = 0;
    EXPECT_EQ(GetColumnInString(line, pos), "a");
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(GetColumnInString(line, pos), "b,\"c\"");
    EXPECT_EQ(pos, 12u);
    EXPECT_EQ(GetColumnInString(line, pos), "d");
    EXPECT_EQ(pos, kNoMoreFields);
    EXPECT_EQ(GetColumnInString(line, pos), "");
    EXPECT_EQ(pos, kNoMoreFields);

    pos = 1000;
    EXPECT_EQ(GetColumnInString(line, pos), "") << "a position past the line reads nothing";
    EXPECT_EQ(pos, kNoMoreFields);
}

TEST(GetNthColumnInString, CountsFieldsFromZero) {
    std::string line = "a,\"b,c\",d";
    EXPECT_EQ(GetNthColumnInString(line, 0), "a");
    EXPECT_EQ(GetNthColumnInString(line, 1), "b,c");
    EXPECT_EQ(GetNthColumnInString(line, 2), "d");
    EXPECT_EQ(GetNthColumnInString(line, 3), "");
    EXPECT_EQ(GetNthColumnInString(line, INT_MAX), "");
    EXPECT_EQ(GetNthColumnInString(line, -1), "");
}
