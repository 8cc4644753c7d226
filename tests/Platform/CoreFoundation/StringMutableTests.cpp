// Mutable strings: creation, the editing calls, their limits, and case and blank changes.
#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;

Owned<CFMutableStringRef> mutableText(std::u16string_view text, CFIndex maxLength = 0) {
    Owned<CFStringRef> source(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
    return Owned<CFMutableStringRef>(CFStringCreateMutableCopy(nullptr, maxLength, source.get()));
}

std::u16string textOf(CFStringRef str) { return std::u16string(qvplat::String::view(str)); }

class StringMutable : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

TEST_F(StringMutable, EditsInPlace) {
    const struct {
        const char* label;
        std::u16string start;
        void (*edit)(CFMutableStringRef);
        std::u16string expected;
    } cases[] = {
        {"append", u"日本", [](CFMutableStringRef s) { CFStringAppend(s, CFSTR("語")); },
         u"日本語"},
        {"append itself", u"ab", [](CFMutableStringRef s) { CFStringAppend(s, s); }, u"abab"},
        {"append characters", u"a",
         [](CFMutableStringRef s) {
             const UniChar units[] = {0x3042, 0x3044};
             CFStringAppendCharacters(s, units, 2);
         },
         u"aあい"},
        {"append own characters", u"xy",
         [](CFMutableStringRef s) { CFStringAppendCharacters(s, CFStringGetCharactersPtr(s), 2); },
         u"xyxy"},
        {"append C string in Mac Japanese", u"",
         [](CFMutableStringRef s) {
             CFStringAppendCString(s, "\x93\xfa\x96\x7b", kCFStringEncodingMacJapanese);
         },
         u"日本"},
        {"append invalid C string appends nothing", u"a",
         [](CFMutableStringRef s) { CFStringAppendCString(s, "\x93", kCFStringEncodingShiftJIS); },
         u"a"},
        {"insert in the middle", u"ac",
         [](CFMutableStringRef s) { CFStringInsert(s, 1, CFSTR("b")); }, u"abc"},
        {"insert at the end", u"ab", [](CFMutableStringRef s) { CFStringInsert(s, 2, CFSTR("c")); },
         u"abc"},
        {"insert past the end does nothing", u"ab",
         [](CFMutableStringRef s) { CFStringInsert(s, 3, CFSTR("c")); }, u"ab"},
        {"delete", u"abcd", [](CFMutableStringRef s) { CFStringDelete(s, CFRangeMake(1, 2)); },
         u"ad"},
        {"delete an invalid range does nothing", u"abcd",
         [](CFMutableStringRef s) { CFStringDelete(s, CFRangeMake(3, 2)); }, u"abcd"},
        {"replace", u"abcd",
         [](CFMutableStringRef s) { CFStringReplace(s, CFRangeMake(1, 2), CFSTR("XYZ")); },
         u"aXYZd"},
        {"replace with part of itself", u"abcd",
         [](CFMutableStringRef s) {
             Owned<CFStringRef> part(CFStringCreateWithSubstring(nullptr, s, CFRangeMake(2, 2)));
             CFStringReplace(s, CFRangeMake(0, 1), part.get());
         },
         u"cdbcd"},
        {"replace all", u"abcd", [](CFMutableStringRef s) { CFStringReplaceAll(s, CFSTR("z")); },
         u"z"},
        {"trim blanks, line ends and ideographic spaces", u"\u3000 \t a b\r\n",
         [](CFMutableStringRef s) { CFStringTrimWhitespace(s); }, u"a b"},
        {"trim an all-blank text", u" \n ", [](CFMutableStringRef s) { CFStringTrimWhitespace(s); },
         u""},
        {"uppercase", u"abc\u00DF\uFF41",
         [](CFMutableStringRef s) { CFStringUppercase(s, nullptr); }, u"ABCSS\uFF21"},
        {"lowercase", u"ABC\u0130", [](CFMutableStringRef s) { CFStringLowercase(s, nullptr); },
         u"abci\u0307"},
        {"case leaves kana alone", u"かなカナ",
         [](CFMutableStringRef s) { CFStringUppercase(s, nullptr); }, u"かなカナ"},
    };
    for (const auto& c : cases) {
        Owned<CFMutableStringRef> str = mutableText(c.start);
        ASSERT_TRUE(str) << c.label;
        c.edit(str.get());
        EXPECT_EQ(textOf(str.get()), c.expected) << c.label;
    }
}

TEST_F(StringMutable, MaximumLengthRefusesEditsThatPassIt) {
    Owned<CFMutableStringRef> str(CFStringCreateMutable(nullptr, 4));
    CFStringAppend(str.get(), CFSTR("abc"));
    CFStringAppend(str.get(), CFSTR("de"));
    EXPECT_EQ(textOf(str.get()), u"abc") << "the second append would pass 4";
    CFStringAppend(str.get(), CFSTR("d"));
    EXPECT_EQ(textOf(str.get()), u"abcd");
    CFStringReplace(str.get(), CFRangeMake(0, 1), CFSTR("xy"));
    EXPECT_EQ(textOf(str.get()), u"abcd");
    CFStringReplace(str.get(), CFRangeMake(0, 2), CFSTR("xy"));
    EXPECT_EQ(textOf(str.get()), u"xycd");

    Owned<CFMutableStringRef> sharp = mutableText(u"\u00DF\u00DF", 3);
    CFStringUppercase(sharp.get(), nullptr);
    EXPECT_EQ(textOf(sharp.get()), u"\u00DF\u00DF") << "SSSS would pass 3";

    EXPECT_FALSE(mutableText(u"abcde", 4)) << "a copy longer than its limit";
    EXPECT_EQ(CFStringCreateMutable(nullptr, -1), nullptr);
}

TEST_F(StringMutable, ImmutableStringsAndNullArgumentsAreLeftAlone) {
    Owned<CFStringRef> fixed(CFStringCreateWithCString(nullptr, "fixed", kCFStringEncodingASCII));
    auto asMutable = const_cast<CFMutableStringRef>(fixed.get());
    CFStringAppend(asMutable, CFSTR("!"));
    CFStringDelete(asMutable, CFRangeMake(0, 1));
    CFStringUppercase(asMutable, nullptr);
    CFStringTrimWhitespace(asMutable);
    EXPECT_EQ(textOf(fixed.get()), u"fixed");

    Owned<CFMutableStringRef> str = mutableText(u"ab");
    CFStringAppend(str.get(), nullptr);
    CFStringAppendCharacters(str.get(), nullptr, 3);
    CFStringAppendCString(str.get(), nullptr, kCFStringEncodingUTF8);
    CFStringInsert(str.get(), 0, nullptr);
    CFStringReplaceAll(str.get(), nullptr);
    EXPECT_EQ(textOf(str.get()), u"ab");
    CFStringAppend(nullptr, CFSTR("x"));
}

TEST_F(StringMutable, CopiesAreIndependent) {
    Owned<CFMutableStringRef> str = mutableText(u"one");
    Owned<CFStringRef> snapshot(CFStringCreateCopy(nullptr, str.get()));
    Owned<CFMutableStringRef> twin(CFStringCreateMutableCopy(nullptr, 0, str.get()));
    CFStringAppend(str.get(), CFSTR("!"));
    EXPECT_EQ(textOf(snapshot.get()), u"one");
    EXPECT_EQ(textOf(twin.get()), u"one");
    EXPECT_TRUE(CFEqual(snapshot.get(), twin.get())) << "mutability does not change equality";
    EXPECT_EQ(CFHash(snapshot.get()), CFHash(twin.get()));

    Owned<CFStringRef> copyOfCopy(CFStringCreateCopy(nullptr, snapshot.get()));
    EXPECT_EQ(copyOfCopy.get(), snapshot.get()) << "an immutable string is its own copy";
}

}  // namespace
