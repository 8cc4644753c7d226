#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QV_Lib/Strings/QV_UniChars.h"

namespace {

using Units = std::basic_string<unsigned short>;

// A mutable, 0-terminated copy of a UTF-16 literal.
Units units(std::u16string_view text) { return Units(text.begin(), text.end()); }

std::u16string text(const unsigned short* s) {
    return s ? std::u16string(s, s + unicslen(s)) : u"(null)";
}

}  // namespace

TEST(unicslen, CountsUnitsBeforeTheFirstZero) {
    Units s = units(u"日本語");
    EXPECT_EQ(unicslen(s.c_str()), 3u);
    Units embedded = units(std::u16string_view(u"ab\0cd", 5));
    EXPECT_EQ(unicslen(embedded.c_str()), 2u);
    EXPECT_EQ(unicslen(units(u"").c_str()), 0u);
}

TEST(unicscpy, CopiesThroughTheTerminatorAndReturnsTheDestination) {
    Units source = units(u"テキスト");
    std::vector<unsigned short> destination(8, 0xEEEE);
    EXPECT_EQ(unicscpy(destination.data(), source.c_str()), destination.data());
    EXPECT_EQ(text(destination.data()), u"テキスト");
    EXPECT_EQ(destination[4], 0);
    EXPECT_EQ(destination[5], 0xEEEE) << "nothing is written after the terminator";
}

TEST(unimemchr, FindsOnlyWithinTheCount) {
    Units s = units(u"abcabc");
    EXPECT_EQ(unimemchr(s.data(), u'c', 6), s.data() + 2);
    EXPECT_EQ(unimemchr(s.data(), u'c', 2), nullptr);
    EXPECT_EQ(unimemchr(s.data(), u'z', 6), nullptr);
    const unsigned short* constant = s.c_str();
    EXPECT_EQ(unimemchr(constant, u'b', 6), constant + 1);
}

TEST(unimemcmp, OrdersByUnsignedUnitValues) {
    const struct {
        const char* label;
        std::u16string a;
        std::u16string b;
        unsigned long n;
        int expected;
    } cases[] = {
        {"equal", u"abc", u"abc", 3, 0},
        {"less at the last unit", u"abc", u"abd", 3, -1},
        {"greater at the first unit", u"b", u"a", 1, 1},
        {"difference beyond the count", u"abX", u"abY", 2, 0},
        {"zero count", u"a", u"b", 0, 0},
        {"high unit is greater, not negative", u"\xFF01", u"A", 1, 1},
    };
    for (const auto& c : cases) {
        Units a = units(c.a);
        Units b = units(c.b);
        EXPECT_EQ(unimemcmp(a.data(), b.data(), c.n), c.expected) << c.label;
    }
}

TEST(unimemmove, HandlesOverlapWhereMemcpyNeedNot) {
    Units s = units(u"abcdef");
    EXPECT_EQ(unimemmove(s.data() + 2, s.data(), 4), s.data() + 2);
    EXPECT_EQ(text(s.c_str()), u"ababcd");
    Units back = units(u"abcdef");
    unimemmove(back.data(), back.data() + 2, 4);
    EXPECT_EQ(text(back.c_str()), u"cdefef");

    Units destination = units(u"------");
    EXPECT_EQ(unimemcpy(destination.data() + 1, back.c_str(), 3), destination.data() + 1);
    EXPECT_EQ(text(destination.c_str()), u"-cde--");
}

TEST(unimemset, FillsCountUnits) {
    Units s = units(u"abcdef");
    EXPECT_EQ(unimemset(s.data() + 1, u'・', 3), s.data() + 1);
    EXPECT_EQ(text(s.c_str()), u"a・・・ef");
}

TEST(unicspbrk, FindsTheFirstUnitFromTheSet) {
    const struct {
        const char* label;
        std::u16string s;
        std::u16string set;
        long expected;  // index into s, or -1 for null
    } cases[] = {
        {"first of several", u"key=value;x", u";=", 3},
        {"none present", u"abc", u"xyz", -1},
        {"empty set", u"abc", u"", -1},
        {"empty text", u"", u"a", -1},
        {"Japanese separator", u"日本、語", u"、", 2},
    };
    for (const auto& c : cases) {
        Units s = units(c.s);
        Units set = units(c.set);
        const unsigned short* found = unicspbrk(s.c_str(), set.c_str());
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr) << c.label;
        } else {
            EXPECT_EQ(found, s.c_str() + c.expected) << c.label;
        }
    }
}

TEST(unicstok, YieldsEmptyTokensBetweenAdjacentDelimitersThenNull) {
    const struct {
        const char* label;
        std::u16string s;
        std::vector<std::u16string> tokens;
    } cases[] = {
        {"adjacent delimiters", u"a,,b", {u"a", u"", u"b"}},
        {"leading delimiter", u",a", {u"", u"a"}},
        {"trailing delimiter", u"a,", {u"a", u""}},
        {"no delimiter", u"abc", {u"abc"}},
        {"two kinds", u"a;b,c", {u"a", u"b", u"c"}},
    };
    Units delimiters = units(u",;");
    for (const auto& c : cases) {
        Units s = units(c.s);
        unsigned short* state = nullptr;
        std::vector<std::u16string> seen;
        for (unsigned short* token = unicstok(s.data(), delimiters.c_str(), &state); token;
             token = unicstok(nullptr, delimiters.c_str(), &state)) {
            seen.push_back(text(token));
        }
        EXPECT_EQ(seen, c.tokens) << c.label;
        EXPECT_EQ(state, nullptr) << c.label;
    }
    unsigned short* state = nullptr;
    EXPECT_EQ(unicstok(nullptr, delimiters.c_str(), &state), nullptr);
}
