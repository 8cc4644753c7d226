#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

const UInt8* bytes(const char* text) { return reinterpret_cast<const UInt8*>(text); }

std::string contents(CFDataRef data) {
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                       static_cast<std::size_t>(CFDataGetLength(data)));
}

CFMutableDataRef mutableData(const std::string& text) {
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CFDataAppendBytes(data, bytes(text.c_str()), static_cast<CFIndex>(text.size()));
    return data;
}

TEST(CFData, CreateCopiesTheBytes) {
    char source[] = "abc";
    CFDataRef data = CFDataCreate(nullptr, bytes(source), 3);
    source[0] = 'X';
    EXPECT_EQ(contents(data), "abc");
    EXPECT_EQ(CFGetTypeID(data), CFDataGetTypeID());
    EXPECT_EQ(CFDataCreate(nullptr, nullptr, 2), nullptr);
    EXPECT_EQ(CFDataCreate(nullptr, bytes("a"), -1), nullptr);
    CFDataRef empty = CFDataCreate(nullptr, nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(CFDataGetLength(empty), 0);
    CFRelease(empty);
    CFRelease(data);
}

TEST(CFData, GetBytesCopiesARangeOrNothing) {
    CFDataRef data = CFDataCreate(nullptr, bytes("abcdef"), 6);
    struct Case {
        const char* label;
        CFRange range;
        std::string expected;
    };
    const Case cases[] = {
        {"middle", {1, 3}, "bcd*****"},
        {"whole", {0, 6}, "abcdef**"},
        {"empty at end", {6, 0}, "********"},
        {"past the end", {4, 3}, "********"},
        {"negative location", {-1, 2}, "********"},
        {"negative length", {2, -1}, "********"},
        {"beyond the end", {7, 0}, "********"},
    };
    for (const Case& c : cases) {
        char buffer[9] = "********";
        CFDataGetBytes(data, c.range, reinterpret_cast<UInt8*>(buffer));
        EXPECT_EQ(std::string(buffer), c.expected) << c.label;
    }
    CFRelease(data);
}

TEST(CFData, MutableEditsChangeTheBytesAndIgnoreBadRanges) {
    struct Case {
        const char* label;
        std::function<void(CFMutableDataRef)> edit;
        std::string expected;
    };
    const Case cases[] = {
        {"append", [](auto d) { CFDataAppendBytes(d, bytes("gh"), 2); }, "abcdefgh"},
        {"replace with longer",
         [](auto d) { CFDataReplaceBytes(d, CFRangeMake(1, 2), bytes("XYZW"), 4); }, "aXYZWdef"},
        {"replace with shorter",
         [](auto d) { CFDataReplaceBytes(d, CFRangeMake(1, 4), bytes("X"), 1); }, "aXf"},
        {"insert by empty range",
         [](auto d) { CFDataReplaceBytes(d, CFRangeMake(6, 0), bytes("!"), 1); }, "abcdef!"},
        {"delete", [](auto d) { CFDataDeleteBytes(d, CFRangeMake(0, 2)); }, "cdef"},
        {"set length shrinks", [](auto d) { CFDataSetLength(d, 2); }, "ab"},
        {"set length grows with zeros", [](auto d) { CFDataSetLength(d, 8); },
         std::string("abcdef\0\0", 8)},
        {"increase length", [](auto d) { CFDataIncreaseLength(d, 1); }, std::string("abcdef\0", 7)},
        {"replace past the end ignored",
         [](auto d) { CFDataReplaceBytes(d, CFRangeMake(5, 2), bytes("X"), 1); }, "abcdef"},
        {"delete at negative location ignored",
         [](auto d) { CFDataDeleteBytes(d, CFRangeMake(-1, 1)); }, "abcdef"},
        {"negative length ignored", [](auto d) { CFDataSetLength(d, -1); }, "abcdef"},
        {"null bytes with a length ignored", [](auto d) { CFDataAppendBytes(d, nullptr, 3); },
         "abcdef"},
        {"its own bytes appended",
         [](auto d) { CFDataAppendBytes(d, CFDataGetBytePtr(d), CFDataGetLength(d)); },
         "abcdefabcdef"},
        {"its own bytes replacing a range",
         [](auto d) { CFDataReplaceBytes(d, CFRangeMake(0, 1), CFDataGetBytePtr(d) + 2, 3); },
         "cdebcdef"},
    };
    for (const Case& c : cases) {
        CFMutableDataRef data = mutableData("abcdef");
        c.edit(data);
        EXPECT_EQ(contents(data), c.expected) << c.label;
        CFRelease(data);
    }
}

TEST(CFData, ImmutableDataRefusesEdits) {
    CFDataRef data = CFDataCreate(nullptr, bytes("abc"), 3);
    auto* cheat = const_cast<CFMutableDataRef>(data);
    CFDataAppendBytes(cheat, bytes("d"), 1);
    CFDataSetLength(cheat, 0);
    EXPECT_EQ(contents(data), "abc");
    EXPECT_EQ(CFDataGetMutableBytePtr(cheat), nullptr);
    CFRelease(data);
}

TEST(CFData, CopiesAreIndependentAndKeepTheirMutability) {
    CFMutableDataRef original = mutableData("abc");
    CFDataRef frozen = CFDataCreateCopy(nullptr, original);
    CFMutableDataRef thawed = CFDataCreateMutableCopy(nullptr, 0, frozen);
    CFDataAppendBytes(original, bytes("1"), 1);
    CFDataAppendBytes(thawed, bytes("2"), 1);
    CFDataAppendBytes(const_cast<CFMutableDataRef>(frozen), bytes("3"), 1);
    EXPECT_EQ(contents(original), "abc1");
    EXPECT_EQ(contents(frozen), "abc");
    EXPECT_EQ(contents(thawed), "abc2");
    CFRelease(original);
    CFRelease(frozen);
    CFRelease(thawed);
}

TEST(CFData, EqualAndHashFollowTheBytes) {
    CFDataRef a = CFDataCreate(nullptr, bytes("abc"), 3);
    CFMutableDataRef b = mutableData("abc");
    CFDataRef c = CFDataCreate(nullptr, bytes("abd"), 3);
    CFDataRef prefix = CFDataCreate(nullptr, bytes("ab"), 2);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_EQ(CFHash(a), CFHash(b));
    EXPECT_FALSE(CFEqual(a, c));
    EXPECT_FALSE(CFEqual(a, prefix));
    for (CFTypeRef object : {CFTypeRef(a), CFTypeRef(b), CFTypeRef(c), CFTypeRef(prefix)}) {
        CFRelease(object);
    }
}

TEST(CFData, DescriptionShowsLengthAndBytes) {
    const UInt8 raw[] = {0x00, 0x7f, 0xff};
    CFDataRef data = CFDataCreate(nullptr, raw, 3);
    CFStringRef text = CFCopyDescription(data);
    std::string description = qvplat::String::toUTF8(text);
    EXPECT_EQ(description.rfind("<CFData 0x", 0), 0u) << description;
    EXPECT_NE(description.find("{length = 3, bytes = 0x007fff}"), std::string::npos) << description;
    CFRelease(text);
    CFRelease(data);
}

TEST(CFData, ReleasingEveryCopyFreesEverything) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableDataRef data = mutableData("abc");
    CFDataRef copy = CFDataCreateCopy(nullptr, data);
    EXPECT_EQ(qvplat::Object::liveCount(), before + 2);
    CFRelease(data);
    CFRelease(copy);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

}  // namespace
