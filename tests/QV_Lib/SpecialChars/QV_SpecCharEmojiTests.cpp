// The carriers' pictograms as Unicode emoji, both ways, from the table made at build time.
#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct EmojiCase {
    const char* label;
    int set;
    int code;
    std::string emoji;  // UTF-8
    std::string name;
};

TEST(QV_SpecCharEmoji, EachCarriersPictogramHasItsStandardEmoji) {
    const EmojiCase cases[] = {
        {"docomo sun", 0, 0xF89F, "\u2600", "BLACK SUN WITH RAYS"},
        {"docomo keycap, with the selector fonts need", 0, 0xF985, "#\uFE0F\u20E3",
         "NUMBER SIGN + COMBINING ENCLOSING KEYCAP"},
        {"au warning sign", 1, 0xF659, "\u26A0", "WARNING SIGN"},
        {"au flag", 1, 0xF6A5, "\U0001F1EF\U0001F1F5",
         "REGIONAL INDICATOR SYMBOL LETTER J + REGIONAL INDICATOR SYMBOL LETTER P"},
        {"J-Phone through its SoftBank code F941", 2, 0xF140, "\U0001F466", "BOY"},
        {"WILLCOM's i-mode codes as docomo's", 3, 0xF89F, "\u2600", "BLACK SUN WITH RAYS"},
    };
    for (const EmojiCase& c : cases) {
        const QV_SpecCharEmoji* found = QV_GetSpecCharEmoji(c.set, c.code);
        ASSERT_NE(found, nullptr) << c.label;
        EXPECT_EQ(found->emoji, c.emoji) << c.label;
        EXPECT_EQ(found->name, c.name) << c.label;
        EXPECT_EQ(QV_GetSpecCharForEmoji(c.set, c.emoji), found) << c.label << ", back";
    }
}

TEST(QV_SpecCharEmoji, PictogramsWithoutEmojiAndEmojiWithoutPictogramsFindNothing) {
    EXPECT_EQ(QV_GetSpecCharEmoji(3, 0xF040), nullptr) << "WILLCOM's own codes have none";
    EXPECT_EQ(QV_GetSpecCharEmoji(0, 0xF040), nullptr) << "no docomo code";
    EXPECT_EQ(QV_GetSpecCharEmoji(2, 0xF89F), nullptr) << "docomo's code in the J-Phone set";
    EXPECT_EQ(QV_GetSpecCharForEmoji(0, "\U0001F1EF\U0001F1F5"), nullptr) << "docomo has no flags";
    EXPECT_EQ(QV_GetSpecCharForEmoji(1, "\U0001F9D1"), nullptr) << "an emoji newer than them all";
    EXPECT_TRUE(QV_GetSpecCharEmojiTable(4).empty());
    EXPECT_TRUE(QV_GetSpecCharEmojiTable(-1).empty());
}

TEST(QV_SpecCharEmoji, PresentationSelectorsAreNoPartOfTheMatch) {
    EXPECT_EQ(QV_GetSpecCharForEmoji(0, "\u2600\uFE0F"), QV_GetSpecCharEmoji(0, 0xF89F));
    EXPECT_EQ(QV_GetSpecCharForEmoji(0, "#\u20E3"), QV_GetSpecCharEmoji(0, 0xF985));
}

// The table holds each set's codes in the set's order, every one of them from its list.
TEST(QV_SpecCharEmoji, TablesFollowTheCodeLists) {
    for (int set = 0; set < kSpecCharSetCount; ++set) {
        const QV_SpecCharSetRecord& record = QV_SpecCharSets()[static_cast<std::size_t>(set)];
        const auto table = QV_GetSpecCharEmojiTable(set);
        EXPECT_GT(table.size(), 200u) << "set " << set;
        int cell = 0;
        for (const QV_SpecCharEmoji& entry : table) {
            while (cell < record.count && record.codes[cell].code != entry.code.code) ++cell;
            ASSERT_LT(cell, record.count) << "set " << set << ": code " << std::hex
                                          << entry.code.code << " out of list order";
            EXPECT_NE(std::string(entry.emoji), "");
        }
    }
}

}  // namespace
