#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/TextServices/TextServices.h"

namespace {

SInt16 compare(const std::string& a, const std::string& b) {
    return CompareText(a.data(), b.data(), static_cast<SInt16>(a.size()),
                       static_cast<SInt16>(b.size()), nullptr);
}

SInt16 identical(const std::string& a, const std::string& b) {
    return IdenticalText(a.data(), b.data(), static_cast<SInt16>(a.size()),
                         static_cast<SInt16>(b.size()), nullptr);
}

// Shift-JIS bytes of a few Japanese words.
const std::string kAme = "\x82\xA0\x82\xDF";             // あめ
const std::string kIkura = "\x82\xA2\x82\xAD\x82\xE7";   // いくら
const std::string kKaki = "\x82\xA9\x82\xAB";            // かき
const std::string kGakki = "\x82\xAA\x82\xC1\x82\xAB";   // がっき
const std::string kKakiKatakana = "\x83\x4A\x83\x4C";    // カキ
const std::string kSakura = "\x82\xB3\x82\xAD\x82\xE7";  // さくら
const std::string kKakiHalf = "\xB6\xB7";                // ｶｷ

}  // namespace

TEST(CompareText, SortsJapaneseWordsInGojuonOrder) {
    std::vector<std::string> words = {kSakura, kGakki, "Zebra", kIkura, kKaki, kAme, "apple"};
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    // Latin letters before kana; が after か, as a voiced kana follows its plain one.
    EXPECT_EQ(words,
              (std::vector<std::string>{"apple", "Zebra", kAme, kIkura, kKaki, kGakki, kSakura}));
}

TEST(CompareText, AnswersMinusOneZeroOrOneAndBreaksTiesBetweenScriptsAndWidths) {
    EXPECT_EQ(compare(kAme, kKaki), -1);
    EXPECT_EQ(compare(kKaki, kAme), 1);
    EXPECT_EQ(compare(kKaki, kKaki), 0);
    EXPECT_NE(compare(kKaki, kKakiKatakana), 0) << "hiragana and katakana differ";
    EXPECT_EQ(compare(kKaki, kKakiKatakana), -compare(kKakiKatakana, kKaki));
    EXPECT_NE(compare(kKakiKatakana, kKakiHalf), 0) << "full and half width differ";
    EXPECT_LT(compare(kKakiHalf, kGakki), 0) << "kana width only breaks ties";
}

TEST(CompareText, HandlesEmptyNullAndBrokenTexts) {
    EXPECT_EQ(compare("", ""), 0);
    EXPECT_EQ(compare("", "a"), -1);
    EXPECT_EQ(CompareText(nullptr, "a", 5, 1, nullptr), -1) << "null text is empty";
    EXPECT_EQ(CompareText("a", "b", -4, 1, nullptr), -1) << "negative lengths are empty";
    // A lead byte at the end and a byte without a character compare as U+FFFD, after kana.
    EXPECT_EQ(compare(kKaki, "\x82"), -1);
    EXPECT_EQ(compare("\x80", "\x80"), 0);
}

TEST(IdenticalText, IsZeroOnlyForTheSameText) {
    const struct {
        const char* label;
        std::string a;
        std::string b;
        SInt16 expected;
    } cases[] = {
        {"same kana", kKaki, kKaki, 0},
        {"hiragana and katakana", kKaki, kKakiKatakana, 1},
        {"full and half width", kKakiKatakana, kKakiHalf, 1},
        {"case", "abc", "ABC", 1},
        {"different words", kKaki, kGakki, 1},
        {"both empty", "", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(identical(c.a, c.b), c.expected) << c.label;
    }
}
