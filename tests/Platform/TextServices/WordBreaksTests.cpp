#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/TextServices/TextServices.h"

namespace {

using Word = std::pair<int, int>;

Word wordAt(std::string text, int offset, bool leadingEdge = true,
            BreakTablePtr breaks = reinterpret_cast<BreakTablePtr>(-1)) {
    OffsetTable offsets = {{-7, -7}, {-7, -7}, {-7, -7}};
    FindWordBreaks(text.data(), static_cast<SInt16>(text.size()), static_cast<SInt16>(offset),
                   leadingEdge, breaks, offsets, smSystemScript);
    EXPECT_EQ(
        offsets[1].offFirst | offsets[1].offSecond | offsets[2].offFirst | offsets[2].offSecond, 0)
        << "the second and third pairs are cleared";
    return {offsets[0].offFirst, offsets[0].offSecond};
}

// 日本語のテキストはQV 2.0で書く: kanji, hiragana, katakana, ASCII and digits.
const std::string kSentence =
    "\x93\xFA\x96\x7B\x8C\xEA"          // 日本語 0-6
    "\x82\xCC"                          // の 6-8
    "\x83\x65\x83\x4C\x83\x58\x83\x67"  // テキスト 8-16
    "\x82\xCD"                          // は 16-18
    "QV"                                // 18-20
    " "                                 // 20-21
    "2.0"                               // 21-24
    "\x82\xC5"                          // で 24-26
    "\x8F\x91\x82\xAD";                 // 書く 26-30

}  // namespace

TEST(FindWordBreaks, FindsWordsOfAMixedSentenceAtByteOffsets) {
    const struct {
        const char* label;
        int offset;
        Word expected;
    } cases[] = {
        {"first byte of 日本語", 0, {0, 6}},
        {"inside 日本語, on a trail byte", 3, {0, 6}},
        {"the particle の", 6, {6, 8}},
        {"start of テキスト", 8, {8, 16}},
        {"end of テキスト's last character", 15, {8, 16}},
        {"ASCII word QV", 19, {18, 20}},
        {"the space", 20, {20, 21}},
        {"number 2.0", 22, {21, 24}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wordAt(kSentence, c.offset), c.expected) << c.label;
    }
}

TEST(FindWordBreaks, LeadingEdgeTakesTheCharacterAfterTheOffsetTrailingEdgeTheOneBefore) {
    EXPECT_EQ(wordAt(kSentence, 8, true), (Word{8, 16}));
    EXPECT_EQ(wordAt(kSentence, 8, false), (Word{6, 8}));
    EXPECT_EQ(wordAt(kSentence, 0, false), (Word{0, 6})) << "nothing before the start";
    EXPECT_EQ(wordAt(kSentence, 30, true), (Word{26, 30})) << "nothing after the end";
}

TEST(FindWordBreaks, NullTableAndMinusOneUseTheSameWordRules) {
    EXPECT_EQ(wordAt(kSentence, 10, true, nullptr), wordAt(kSentence, 10, true));
}

TEST(FindWordBreaks, StaysInsideTheTextForAnyOffsetAndBrokenBytes) {
    const struct {
        const char* label;
        std::string text;
        int offset;
        Word expected;
    } cases[] = {
        {"offset past the end", "abc def", 99, {4, 7}},
        {"negative offset", "abc def", -5, {0, 3}},
        {"lead byte at the very end", "ab\x82", 2, {2, 3}},
        {"second byte out of range",
         "\x82\x0D"
         "ab",
         0,
         {0, 2}},
        {"NUL in the text", std::string("ab\0cd", 5), 4, {3, 5}},
    };
    for (const auto& c : cases) {
        Word word = wordAt(c.text, c.offset);
        EXPECT_EQ(word, c.expected) << c.label;
    }
}

TEST(FindWordBreaks, EmptyTextGivesAnEmptyWord) {
    OffsetTable offsets = {{5, 5}, {5, 5}, {5, 5}};
    char text[] = "";
    FindWordBreaks(text, 0, 0, true, nullptr, offsets, smSystemScript);
    EXPECT_EQ(offsets[0].offFirst, 0);
    EXPECT_EQ(offsets[0].offSecond, 0);
    FindWordBreaks(text, 0, 0, true, nullptr, nullptr, smSystemScript);
}
