#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::String;

const char* const kText = "68753A44-4D6F-1226-9C60-0050E4C00067";
const CFUUIDBytes kBytes = {0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26,
                            0x9C, 0x60, 0x00, 0x50, 0xE4, 0xC0, 0x00, 0x67};

std::string textOf(CFUUIDRef uuid) {
    CFStringRef text = CFUUIDCreateString(nullptr, uuid);
    std::string out = String::toUTF8(text);
    CFRelease(text);
    return out;
}

bool sameBytes(CFUUIDBytes a, CFUUIDBytes b) { return std::memcmp(&a, &b, sizeof a) == 0; }

CFUUIDRef fromText(const char* text) {
    CFStringRef string = String::fromUTF8(text);
    CFUUIDRef uuid = CFUUIDCreateFromString(nullptr, string);
    CFRelease(string);
    return uuid;
}

TEST(CFUUID, ConstantUUIDsAreUniquedAndNeverFreed) {
    std::size_t before = qvplat::Object::liveCount();
    CFUUIDRef first =
        CFUUIDGetConstantUUIDWithBytes(nullptr, 0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26,
                                       0x9C, 0x60, 0x00, 0x50, 0xE4, 0xC0, 0x00, 0x67);
    CFRelease(first);
    CFRelease(first);
    CFUUIDRef second =
        CFUUIDGetConstantUUIDWithBytes(nullptr, 0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26,
                                       0x9C, 0x60, 0x00, 0x50, 0xE4, 0xC0, 0x00, 0x67);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(sameBytes(CFUUIDGetUUIDBytes(second), kBytes));
    CFUUIDRef other = CFUUIDGetConstantUUIDWithBytes(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0,
                                                     0, 0, 0, 0x46);
    EXPECT_NE(other, first);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFUUID, EveryWayOfMakingOneFromBytesGivesEqualUUIDs) {
    CFUUIDRef constant =
        CFUUIDGetConstantUUIDWithBytes(nullptr, 0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26,
                                       0x9C, 0x60, 0x00, 0x50, 0xE4, 0xC0, 0x00, 0x67);
    CFUUIDRef fromBytes = CFUUIDCreateFromUUIDBytes(nullptr, kBytes);
    CFUUIDRef withBytes =
        CFUUIDCreateWithBytes(nullptr, 0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26, 0x9C, 0x60,
                              0x00, 0x50, 0xE4, 0xC0, 0x00, 0x67);
    CFUUIDRef parsed = fromText(kText);
    for (CFUUIDRef uuid : {fromBytes, withBytes, parsed}) {
        ASSERT_NE(uuid, nullptr);
        EXPECT_EQ(CFGetTypeID(uuid), CFUUIDGetTypeID());
        EXPECT_TRUE(CFEqual(uuid, constant));
        EXPECT_EQ(CFHash(uuid), CFHash(constant));
        EXPECT_EQ(textOf(uuid), kText);
    }
    CFUUIDRef different =
        CFUUIDCreateWithBytes(nullptr, 0x68, 0x75, 0x3A, 0x44, 0x4D, 0x6F, 0x12, 0x26, 0x9C, 0x60,
                              0x00, 0x50, 0xE4, 0xC0, 0x00, 0x68);
    EXPECT_FALSE(CFEqual(different, constant));
    for (CFUUIDRef uuid : {fromBytes, withBytes, parsed, different}) CFRelease(uuid);
}

TEST(CFUUID, CreateFromStringRefusesOtherShapes) {
    struct Case {
        const char* label;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"upper case", "68753A44-4D6F-1226-9C60-0050E4C00067", true},
        {"lower case", "68753a44-4d6f-1226-9c60-0050e4c00067", true},
        {"no dashes", "68753A444D6F12269C600050E4C00067", false},
        {"braces", "{68753A44-4D6F-1226-9C60-0050E4C00067}", false},
        {"dash misplaced", "68753A4-44D6F-1226-9C60-0050E4C00067", false},
        {"one digit short", "68753A44-4D6F-1226-9C60-0050E4C0006", false},
        {"one digit long", "68753A44-4D6F-1226-9C60-0050E4C000677", false},
        {"not hex", "68753A44-4D6F-1226-9C60-0050E4C0006G", false},
        {"space", "68753A44-4D6F-1226-9C60-0050E4C0006 ", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        CFUUIDRef uuid = fromText(c.text);
        EXPECT_EQ(uuid != nullptr, c.accepted) << c.label;
        if (uuid) {
            EXPECT_EQ(textOf(uuid), kText) << c.label << ": always printed in upper case";
            CFRelease(uuid);
        }
    }
    EXPECT_EQ(CFUUIDCreateFromString(nullptr, nullptr), nullptr);
}

TEST(CFUUID, CreateMakesDistinctVersion4UUIDs) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        CFUUIDRef uuid = CFUUIDCreate(nullptr);
        CFUUIDBytes bytes = CFUUIDGetUUIDBytes(uuid);
        EXPECT_EQ(bytes.byte6 >> 4, 4) << "version nibble";
        EXPECT_EQ(bytes.byte8 >> 6, 2) << "variant bits";
        std::string text = textOf(uuid);
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
        CFUUIDRef reparsed = fromText(text.c_str());
        EXPECT_TRUE(CFEqual(reparsed, uuid)) << text;
        CFRelease(reparsed);
        CFRelease(uuid);
    }
}

TEST(CFUUID, DescriptionShowsTheTextForm) {
    CFUUIDRef uuid = CFUUIDCreateFromUUIDBytes(nullptr, kBytes);
    CFStringRef text = CFCopyDescription(uuid);
    std::string description = String::toUTF8(text);
    EXPECT_EQ(description.rfind("<CFUUID 0x", 0), 0u) << description;
    EXPECT_NE(description.find(kText), std::string::npos) << description;
    CFRelease(text);
    CFRelease(uuid);
}

}  // namespace
