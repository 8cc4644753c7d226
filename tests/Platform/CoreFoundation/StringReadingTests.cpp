// Reading platform strings: characters, substrings, constants and numbers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;

Owned<CFStringRef> make(std::u16string_view text) {
    return Owned<CFStringRef>(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
}

class StringReading : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

TEST_F(StringReading, CharactersAndRanges) {
    Owned<CFStringRef> str = make(u"日本\U0001F600");
    EXPECT_EQ(CFStringGetLength(str.get()), 4) << "a surrogate pair is two units";
    EXPECT_EQ(CFStringGetCharacterAtIndex(str.get(), 1), 0x672C);
    EXPECT_EQ(CFStringGetCharacterAtIndex(str.get(), 4), 0) << "past the end";

    UniChar buffer[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    CFStringGetCharacters(str.get(), CFRangeMake(1, 2), buffer);
    EXPECT_EQ(buffer[0], 0x672C);
    EXPECT_EQ(buffer[1], 0xD83D);
    EXPECT_EQ(buffer[2], 0xAAAA) << "nothing written past the range";
    CFStringGetCharacters(str.get(), CFRangeMake(3, 2), buffer);
    EXPECT_EQ(buffer[0], 0x672C) << "a range past the end writes nothing";
    CFStringGetCharacters(str.get(), CFRangeMake(LONG_MAX, LONG_MAX), buffer);
    EXPECT_EQ(buffer[0], 0x672C) << "a range whose end overflows writes nothing";
}

TEST_F(StringReading, SubstringsAndCopies) {
    Owned<CFStringRef> str = make(u"QV_Memo");
    Owned<CFStringRef> tail(CFStringCreateWithSubstring(nullptr, str.get(), CFRangeMake(3, 4)));
    EXPECT_EQ(qvplat::String::view(tail.get()), u"Memo");
    Owned<CFStringRef> empty(CFStringCreateWithSubstring(nullptr, str.get(), CFRangeMake(7, 0)));
    EXPECT_EQ(CFStringGetLength(empty.get()), 0);
    EXPECT_EQ(CFStringCreateWithSubstring(nullptr, str.get(), CFRangeMake(5, 3)), nullptr);
    EXPECT_EQ(CFStringCreateWithSubstring(nullptr, str.get(), CFRangeMake(-1, 1)), nullptr);
    EXPECT_EQ(CFStringCreateWithSubstring(nullptr, nullptr, CFRangeMake(0, 0)), nullptr);
    EXPECT_EQ(CFStringCreateCopy(nullptr, nullptr), nullptr);
}

TEST_F(StringReading, ConstantsAreUtf8Literals) {
    CFStringRef constant = CFSTR("日本語");
    EXPECT_EQ(qvplat::String::view(constant), u"日本語");
    EXPECT_EQ(CFSTR("日本語"), constant);
    EXPECT_EQ(CFGetTypeID(constant), CFStringGetTypeID());
}

TEST_F(StringReading, NumbersFromTheStartOfTheText) {
    const struct {
        std::u16string text;
        SInt32 integer;
        double real;
    } cases[] = {
        {u"42", 42, 42.0},
        {u"  -17 apples", -17, -17.0},
        {u"+8", 8, 8.0},
        {u"3.75", 3, 3.75},
        {u".5", 0, 0.5},
        {u"-2.5e3x", -2, -2500.0},
        {u"1e", 1, 1.0},
        {u"7e+", 7, 7.0},
        {u"abc", 0, 0.0},
        {u"", 0, 0.0},
        {u"-", 0, 0.0},
        {u"\u3000 12", 12, 12.0},
        {u"99999999999", INT_MAX, 99999999999.0},
        {u"-99999999999", INT_MIN, -99999999999.0},
        {u"inf", 0, 0.0},
        {u"0x1A", 0, 0.0},
        {u"\uFF11", 0, 0.0},
    };
    for (const auto& c : cases) {
        Owned<CFStringRef> str = make(c.text);
        EXPECT_EQ(CFStringGetIntValue(str.get()), c.integer) << qvplat::String::toUTF8(str.get());
        EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(str.get()), c.real)
            << qvplat::String::toUTF8(str.get());
    }
    EXPECT_EQ(CFStringGetIntValue(nullptr), 0);
}

}  // namespace
