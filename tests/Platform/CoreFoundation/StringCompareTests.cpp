// Comparison and search of platform strings under the platform's options.
#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;

Owned<CFStringRef> make(std::u16string_view text) {
    return Owned<CFStringRef>(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
}

CFComparisonResult compare(std::u16string_view a, std::u16string_view b,
                           CFStringCompareFlags options) {
    return CFStringCompare(make(a).get(), make(b).get(), options);
}

class StringCompare : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

TEST_F(StringCompare, OptionsDecideWhatCountsAsEqualAndTheOrder) {
    const struct {
        const char* label;
        std::u16string a;
        std::u16string b;
        CFStringCompareFlags options;
        CFComparisonResult expected;
    } cases[] = {
        {"literal equal", u"日本", u"日本", 0, kCFCompareEqualTo},
        {"literal by unit value", u"B", u"a", 0, kCFCompareLessThan},
        {"prefix sorts first", u"ab", u"abc", 0, kCFCompareLessThan},
        {"case matters literally", u"abc", u"ABC", 0, kCFCompareGreaterThan},
        {"case-insensitive", u"abc", u"ABC", kCFCompareCaseInsensitive, kCFCompareEqualTo},
        {"case-insensitive full-width", u"\uFF41", u"\uFF21", kCFCompareCaseInsensitive,
         kCFCompareEqualTo},
        {"case folding of sharp s", u"STRASSE", u"stra\u00DFe", kCFCompareCaseInsensitive,
         kCFCompareEqualTo},
        {"digits literally", u"file10", u"file9", 0, kCFCompareLessThan},
        {"digits by value", u"file10", u"file9", kCFCompareNumerically, kCFCompareGreaterThan},
        {"leading zeros do not count", u"a007b", u"a7b", kCFCompareNumerically, kCFCompareEqualTo},
        {"numeric then text", u"v2.10", u"v2.9", kCFCompareNumerically, kCFCompareGreaterThan},
        {"full-width digits by value", u"\uFF11\uFF10", u"\uFF19", kCFCompareNumerically,
         kCFCompareGreaterThan},
        {"composed and decomposed differ literally", u"\u00E9", u"e\u0301", 0,
         kCFCompareGreaterThan},
        {"nonliteral: canonical equivalence", u"\u00E9", u"e\u0301", kCFCompareNonliteral,
         kCFCompareEqualTo},
        {"nonliteral: voiced kana", u"\u30AC", u"\u30AB\u3099", kCFCompareNonliteral,
         kCFCompareEqualTo},
        {"width-insensitive Latin", u"\uFF21\uFF22", u"AB", kCFCompareWidthInsensitive,
         kCFCompareEqualTo},
        {"width-insensitive katakana", u"\uFF76\uFF9E", u"\u30AC", kCFCompareWidthInsensitive,
         kCFCompareEqualTo},
        {"width matters otherwise", u"\uFF76", u"\u30AB", 0, kCFCompareGreaterThan},
        {"diacritic-insensitive", u"r\u00E9sum\u00E9", u"resume", kCFCompareDiacriticInsensitive,
         kCFCompareEqualTo},
        {"diacritic-insensitive keeps case", u"\u00C9", u"e", kCFCompareDiacriticInsensitive,
         kCFCompareLessThan},
        {"options combine", u"\uFF32\u00C9SUM\u00C9", u"resume",
         kCFCompareDiacriticInsensitive | kCFCompareCaseInsensitive | kCFCompareWidthInsensitive,
         kCFCompareEqualTo},
        {"forced ordering breaks a tie", u"abc", u"ABC",
         kCFCompareCaseInsensitive | kCFCompareForcedOrdering, kCFCompareGreaterThan},
        {"anchored and backwards do not change comparison", u"ab", u"ab",
         kCFCompareAnchored | kCFCompareBackwards, kCFCompareEqualTo},
        {"localized: letters before case", u"a", u"B", kCFCompareLocalized, kCFCompareLessThan},
        {"localized: accents after base letters", u"\u00E9", u"f", kCFCompareLocalized,
         kCFCompareLessThan},
        {"localized case-insensitive", u"a", u"A", kCFCompareLocalized | kCFCompareCaseInsensitive,
         kCFCompareEqualTo},
        {"localized keeps case unless told", u"a", u"A", kCFCompareLocalized, kCFCompareLessThan},
        {"localized diacritic-insensitive", u"\u00E9", u"e",
         kCFCompareLocalized | kCFCompareDiacriticInsensitive, kCFCompareEqualTo},
        {"localized numeric", u"x10", u"x9", kCFCompareLocalized | kCFCompareNumerically,
         kCFCompareGreaterThan},
        {"localized width-insensitive", u"\uFF76", u"\u30AB",
         kCFCompareLocalized | kCFCompareWidthInsensitive, kCFCompareEqualTo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b, c.options), c.expected) << c.label;
        EXPECT_EQ(compare(c.b, c.a, c.options), -c.expected) << c.label << " (reversed)";
    }
}

TEST_F(StringCompare, RangeOfTheFirstStringAndNullStrings) {
    Owned<CFStringRef> text = make(u"xxabcxx");
    Owned<CFStringRef> abc = make(u"abc");
    EXPECT_EQ(CFStringCompareWithOptions(text.get(), abc.get(), CFRangeMake(2, 3), 0),
              kCFCompareEqualTo);
    EXPECT_EQ(CFStringCompareWithOptions(text.get(), abc.get(), CFRangeMake(2, 2), 0),
              kCFCompareLessThan);
    EXPECT_EQ(CFStringCompareWithOptions(text.get(), abc.get(), CFRangeMake(5, 99), 0),
              kCFCompareGreaterThan)
        << "a range past the end is cut to the string";
    Owned<CFStringRef> empty = make(u"");
    EXPECT_EQ(CFStringCompare(nullptr, empty.get(), 0), kCFCompareEqualTo)
        << "null compares as the empty text";
    EXPECT_EQ(CFStringCompare(nullptr, abc.get(), 0), kCFCompareLessThan);
}

struct Found {
    bool found;
    CFRange range;
};

Found findIn(std::u16string_view text, std::u16string_view target, CFStringCompareFlags options,
             CFRange range = CFRangeMake(0, -1)) {
    if (range.length < 0) range = CFRangeMake(0, static_cast<CFIndex>(text.size()));
    CFRange result = CFRangeMake(-7, -7);
    const bool found =
        CFStringFindWithOptions(make(text).get(), make(target).get(), range, options, &result);
    return {found, result};
}

TEST_F(StringCompare, FindReportsTheRangeInTheOriginalText) {
    const struct {
        const char* label;
        std::u16string text;
        std::u16string target;
        CFStringCompareFlags options;
        CFIndex location;  // kCFNotFound: not found
        CFIndex length;
    } cases[] = {
        {"first occurrence", u"abcabc", u"bc", 0, 1, 2},
        {"backwards: last occurrence", u"abcabc", u"bc", kCFCompareBackwards, 4, 2},
        {"anchored at the start", u"abcabc", u"ab", kCFCompareAnchored, 0, 2},
        {"anchored misses later text", u"abcabc", u"bc", kCFCompareAnchored, kCFNotFound, 0},
        {"anchored backwards: at the end", u"abcabc", u"bc",
         kCFCompareAnchored | kCFCompareBackwards, 4, 2},
        {"anchored backwards misses", u"abcabc", u"ab", kCFCompareAnchored | kCFCompareBackwards,
         kCFNotFound, 0},
        {"absent", u"abc", u"x", 0, kCFNotFound, 0},
        {"longer than the text", u"ab", u"abc", 0, kCFNotFound, 0},
        {"case-insensitive", u"xxHeLLo", u"hello", kCFCompareCaseInsensitive, 2, 5},
        {"case folding changes the length", u"a\u00DFb", u"SS", kCFCompareCaseInsensitive, 1, 1},
        {"half-width text found by full-width", u"\u30C6\uFF76\uFF9E\u30C8", u"\u30AC",
         kCFCompareWidthInsensitive, 1, 2},
        {"full-width Latin by ASCII", u"\uFF34\uFF25\uFF2C", u"EL", kCFCompareWidthInsensitive, 1,
         2},
        {"decomposed text found nonliterally", u"caf\u0065\u0301!", u"\u00E9", kCFCompareNonliteral,
         3, 2},
        {"no match inside a cluster", u"cafe\u0301", u"e", kCFCompareNonliteral, kCFNotFound, 0},
        {"base letter once diacritics are ignored", u"cafe\u0301", u"e",
         kCFCompareDiacriticInsensitive, 3, 2},
        {"backwards with folding", u"AbAb", u"ab", kCFCompareCaseInsensitive | kCFCompareBackwards,
         2, 2},
        {"anchored with folding", u"\uFF21bc", u"ab",
         kCFCompareWidthInsensitive | kCFCompareCaseInsensitive | kCFCompareAnchored, 0, 2},
        {"an empty target is found nowhere", u"abc", u"", 0, kCFNotFound, 0},
    };
    for (const auto& c : cases) {
        const Found got = findIn(c.text, c.target, c.options);
        EXPECT_EQ(got.found, c.location != kCFNotFound) << c.label;
        if (got.found && c.location != kCFNotFound) {
            EXPECT_EQ(got.range.location, c.location) << c.label;
            EXPECT_EQ(got.range.length, c.length) << c.label;
        }
    }
}

TEST_F(StringCompare, FindSearchesOnlyTheGivenRange) {
    EXPECT_EQ(findIn(u"abcabc", u"abc", 0, CFRangeMake(1, 5)).range.location, 3);
    EXPECT_FALSE(findIn(u"abcabc", u"abc", 0, CFRangeMake(1, 4)).found);
    EXPECT_EQ(findIn(u"abcabc", u"ab", kCFCompareAnchored, CFRangeMake(3, 3)).range.location, 3);
    EXPECT_FALSE(findIn(u"abc", u"a", 0, CFRangeMake(2, 5)).found) << "a range past the end";
    const Found untouched = findIn(u"abc", u"x", 0);
    EXPECT_EQ(untouched.range.location, -7) << "no result is written when nothing is found";

    Owned<CFStringRef> text = make(u"日本語");
    Owned<CFStringRef> word = make(u"語");
    const CFRange found = CFStringFind(text.get(), word.get(), 0);
    EXPECT_EQ(found.location, 2);
    EXPECT_EQ(found.length, 1);
    EXPECT_EQ(CFStringFind(text.get(), CFSTR("x"), 0).location, kCFNotFound);
}

TEST_F(StringCompare, PrefixAndSuffix) {
    Owned<CFStringRef> text = make(u"QV_Memo.qvtool");
    EXPECT_TRUE(CFStringHasPrefix(text.get(), CFSTR("QV_")));
    EXPECT_FALSE(CFStringHasPrefix(text.get(), CFSTR("qv_"))) << "literal, case matters";
    EXPECT_TRUE(CFStringHasSuffix(text.get(), CFSTR(".qvtool")));
    EXPECT_FALSE(CFStringHasSuffix(text.get(), CFSTR("Memo")));
    EXPECT_FALSE(CFStringHasPrefix(text.get(), CFSTR("")))
        << "as the platform: empty is never found";
    EXPECT_FALSE(CFStringHasSuffix(CFSTR("ab"), CFSTR("xab")));
}

}  // namespace
