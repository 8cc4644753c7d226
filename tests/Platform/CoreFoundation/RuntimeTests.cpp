#include <gtest/gtest.h>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

TEST(Runtime, CoreTypeIdsFollowTheirRegistrationOrder) {
    struct Case {
        CFTypeID id;
        const char* name;
    };
    const Case cases[] = {
        {CFStringGetTypeID(), "CFString"},
        {CFDataGetTypeID(), "CFData"},
        {CFNumberGetTypeID(), "CFNumber"},
        {CFBooleanGetTypeID(), "CFBoolean"},
        {CFNullGetTypeID(), "CFNull"},
        {CFArrayGetTypeID(), "CFArray"},
        {CFDictionaryGetTypeID(), "CFDictionary"},
        {CFUUIDGetTypeID(), "CFUUID"},
        {CFURLGetTypeID(), "CFURL"},
        {CFDateGetTypeID(), "CFDate"},
    };
    for (const Case& c : cases) {
        CFStringRef description = CFCopyTypeIDDescription(c.id);
        ASSERT_NE(description, nullptr) << c.name;
        EXPECT_EQ(qvplat::String::toUTF8(description), c.name);
        CFRelease(description);
    }
    EXPECT_EQ(CFCopyTypeIDDescription(9999), nullptr);
}

TEST(Runtime, LastReleaseDestroysAndLiveCountReturnsToStart) {
    std::size_t before = qvplat::Object::liveCount();
    const UniChar text[] = {'a', 'b'};
    CFStringRef str = CFStringCreateWithCharacters(nullptr, text, 2);
    EXPECT_EQ(qvplat::Object::liveCount(), before + 1);
    EXPECT_EQ(CFRetain(str), str);
    EXPECT_EQ(CFGetRetainCount(str), 2);
    CFRelease(str);
    EXPECT_EQ(CFGetRetainCount(str), 1);
    CFRelease(str);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(Runtime, ConstantStringsAreUniquedAndIgnoreRelease) {
    CFStringRef first = CFSTR("constant");
    EXPECT_EQ(first, CFSTR("constant"));
    CFRelease(first);
    CFRelease(first);
    EXPECT_EQ(CFStringGetLength(first), 8);
}

TEST(Runtime, EqualAndHashFollowContentsNotIdentity) {
    const UniChar text[] = {0x65E5, 0x672C};
    CFStringRef a = CFStringCreateWithCharacters(nullptr, text, 2);
    CFStringRef b = CFStringCreateWithCharacters(nullptr, text, 2);
    EXPECT_NE(a, b);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_EQ(CFHash(a), CFHash(b));
    EXPECT_FALSE(CFEqual(a, nullptr));
    EXPECT_FALSE(CFEqual(a, CFSTR("x")));
    CFRelease(a);
    CFRelease(b);
}
