#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

TEST(CStringCompare, OrdersByTheScriptsRules) {
    const struct {
        const char* label;
        std::string a;
        std::string b;
        int expected;
    } cases[] = {
        {"equal", "memo", "memo", 0},
        {"Roman order", "abc", "abd", -1},
        {"greater", "b", "a", 1},
        {"kana order, not byte order", sjis("か"), sjis("イ"), 1},
        {"prefix first", "ab", "abc", -1},
        {"empty first", "", "a", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStringCompare(c.a.c_str(), c.b.c_str()), c.expected) << c.label;
        EXPECT_EQ(CStringCompare(c.b.c_str(), c.a.c_str()), -c.expected) << c.label;
        EXPECT_EQ(StringCompare(c.a, c.b), c.expected) << c.label;
    }
    EXPECT_EQ(CStringCompare(nullptr, ""), 0);
}

TEST(CStringIdentical, ZeroOnlyForTheSameText) {
    EXPECT_EQ(CStringIdentical("memo", "memo"), 0);
    EXPECT_EQ(CStringIdentical("memo", "Memo"), 1);
    EXPECT_EQ(CStringIdentical(sjis("あ").c_str(), sjis("ア").c_str()), 1);
    EXPECT_EQ(CStringIdentical(sjis("ｱ").c_str(), sjis("ア").c_str()), 1);
    EXPECT_EQ(CStringIdentical(nullptr, ""), 0);
}

TEST(CStringCompare, TextsPast32KBCompareWhole) {
    std::string base(40000, 'a');
    std::string later = base + "b";
    std::string earlier = base + "a";
    EXPECT_EQ(CStringCompare(earlier.c_str(), later.c_str()), -1);
    EXPECT_EQ(CStringCompare(later.c_str(), earlier.c_str()), 1);
    EXPECT_EQ(CStringCompare(later.c_str(), later.c_str()), 0);
    EXPECT_EQ(CStringIdentical(earlier.c_str(), later.c_str()), 1);
    EXPECT_EQ(CStringIdentical(later.c_str(), std::string(later).c_str()), 0);
    EXPECT_EQ(CStringCompare(base.c_str(), later.c_str()), -1) << "the shorter one first";
}
