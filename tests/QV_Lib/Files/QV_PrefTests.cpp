#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "QV_Lib/Files/QV_Pref.h"

namespace {

// A domain of its own, so that the tests never depend on the test program's
// name.
const CFStringRef kApp = CFSTR("com.example.qvtest.prefs");
const CFStringRef kCategory = CFSTR("Memo");

std::string utf8(CFStringRef s) {
    char buffer[256] = {};
    CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
    return buffer;
}

}  // namespace

TEST(QV_Pref, CategoryNeverWrittenReadsAsEmpty) {
    CFStringRef text = CFSTR("sentinel");
    SInt32 number = 77;
    unsigned char buffer[4] = {9, 9, 9, 9};
    CFIndex size = 99;
    EXPECT_FALSE(QV_GetPrefString(kCategory, CFSTR("Font"), &text, kApp));
    EXPECT_EQ(text, CFSTR("sentinel")) << "an absent category leaves the output alone";
    EXPECT_FALSE(QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kApp));
    EXPECT_EQ(number, 77);
    EXPECT_FALSE(QV_GetPrefData(kCategory, CFSTR("Blob"), buffer, 4, kApp));
    EXPECT_EQ(buffer[0], 9);
    EXPECT_FALSE(QV_GetPrefDataSize(kCategory, CFSTR("Blob"), &size, kApp));
    EXPECT_EQ(size, 0) << "the size is reported as 0";
    EXPECT_EQ(QV_GetPrefCategory(kCategory, kApp), nullptr);
}

TEST(QV_Pref, ValuesReadBackAsWrittenBeforeAnySynchronize) {
    CFStringRef japanese = CFSTR("ゴシック");
    ASSERT_TRUE(QV_SetPrefString(kCategory, CFSTR("Font"), japanese, kApp));
    const SInt32 integers[] = {0, -1, 12, INT32_MIN, INT32_MAX};
    for (SInt32 integer : integers) {
        ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Size"), integer, kApp));
        SInt32 read = 77;
        EXPECT_TRUE(QV_GetPrefInteger(kCategory, CFSTR("Size"), &read, kApp));
        EXPECT_EQ(read, integer);
    }
    const unsigned char bytes[] = {0x00, 0xFF, 0x10, 0x80, 0x7F};
    ASSERT_TRUE(QV_SetPrefData(kCategory, CFSTR("Blob"), bytes, sizeof bytes, kApp));

    CFStringRef text = nullptr;
    ASSERT_TRUE(QV_GetPrefString(kCategory, CFSTR("Font"), &text, kApp));
    EXPECT_TRUE(CFEqual(text, japanese));
    CFRelease(text);
    CFIndex size = 99;
    EXPECT_TRUE(QV_GetPrefDataSize(kCategory, CFSTR("Blob"), &size, kApp));
    EXPECT_EQ(size, 5);
    unsigned char read[5] = {};
    EXPECT_TRUE(QV_GetPrefData(kCategory, CFSTR("Blob"), read, sizeof read, kApp));
    EXPECT_EQ(std::string(read, read + 5), std::string(bytes, bytes + 5));
}

TEST(QV_Pref, DataReadsOnlyIntoABufferOfTheExactSize) {
    const unsigned char bytes[] = {1, 2, 3, 4};
    ASSERT_TRUE(QV_SetPrefData(kCategory, CFSTR("Blob"), bytes, sizeof bytes, kApp));
    for (CFIndex size : {CFIndex{3}, CFIndex{5}, CFIndex{0}}) {
        unsigned char buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        EXPECT_FALSE(QV_GetPrefData(kCategory, CFSTR("Blob"), buffer, size, kApp)) << size;
        EXPECT_EQ(std::string(buffer, buffer + 8), std::string(8, '\x09'))
            << "a buffer of " << size << " bytes must stay as it was";
    }
    ASSERT_TRUE(QV_SetPrefData(kCategory, CFSTR("Empty"), nullptr, 0, kApp));
    CFIndex size = 99;
    EXPECT_TRUE(QV_GetPrefDataSize(kCategory, CFSTR("Empty"), &size, kApp));
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(QV_GetPrefData(kCategory, CFSTR("Empty"), nullptr, 0, kApp));
}

TEST(QV_Pref, ValueOfAnotherKindIsNotRead) {
    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Number"), 5, kApp));
    ASSERT_TRUE(QV_SetPrefString(kCategory, CFSTR("Text"), CFSTR("five"), kApp));

    CFStringRef text = CFSTR("sentinel");
    EXPECT_FALSE(QV_GetPrefString(kCategory, CFSTR("Number"), &text, kApp));
    EXPECT_EQ(text, nullptr) << "a key of another kind sets the string output to null";

    SInt32 number = 77;
    EXPECT_FALSE(QV_GetPrefInteger(kCategory, CFSTR("Text"), &number, kApp));
    EXPECT_EQ(number, 77);
    CFIndex size = 99;
    EXPECT_FALSE(QV_GetPrefDataSize(kCategory, CFSTR("Text"), &size, kApp));
    EXPECT_EQ(size, 0);
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_FALSE(QV_GetPrefData(kCategory, CFSTR("Number"), buffer, 4, kApp));
    EXPECT_EQ(buffer[0], 9);
}

TEST(QV_Pref, WritesKeepTheCategorysOtherKeysAndOtherCategories) {
    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Width"), 640, kApp));
    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Height"), 480, kApp));
    ASSERT_TRUE(QV_SetPrefInteger(CFSTR("Other"), CFSTR("Width"), 1, kApp));
    SInt32 width = 0;
    SInt32 height = 0;
    EXPECT_TRUE(QV_GetPrefInteger(kCategory, CFSTR("Width"), &width, kApp));
    EXPECT_TRUE(QV_GetPrefInteger(kCategory, CFSTR("Height"), &height, kApp));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    CFDictionaryRef category = QV_GetPrefCategory(kCategory, kApp);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(CFDictionaryGetCount(category), 2);
    CFRelease(category);
}

TEST(QV_Pref, CategoryThatIsNotADictionaryIsReplacedOnTheFirstWrite) {
    CFPreferencesSetAppValue(kCategory, CFSTR("plain"), kApp);
    SInt32 number = 77;
    EXPECT_FALSE(QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kApp));
    EXPECT_EQ(QV_GetPrefCategory(kCategory, kApp), nullptr);

    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Size"), 12, kApp));
    CFDictionaryRef category = QV_GetPrefCategory(kCategory, kApp);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(CFDictionaryGetCount(category), 1) << "only the key just written";
    CFRelease(category);
    EXPECT_TRUE(QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kApp));
    EXPECT_EQ(number, 12);
}

TEST(QV_Pref, DomainsAreSeparateAndSynchronizeWritesTheFile) {
    ASSERT_TRUE(QV_SetPrefString(kCategory, CFSTR("Font"), CFSTR("Osaka"), kApp));
    CFStringRef text = CFSTR("sentinel");
    EXPECT_FALSE(QV_GetPrefString(kCategory, CFSTR("Font"), &text, CFSTR("com.example.other")));
    EXPECT_EQ(text, CFSTR("sentinel"));

    EXPECT_TRUE(QV_PrefSynchronize(kApp));
    std::filesystem::path file = std::filesystem::path(std::getenv("HOME")) / "Library" /
                                 "Preferences" / "com.example.qvtest.prefs.plist";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " must exist after synchronizing";
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(contents.find("<key>Memo</key>"), std::string::npos) << contents;
    EXPECT_NE(contents.find("Osaka"), std::string::npos) << contents;
}

TEST(QV_Pref, CurrentApplicationIsTheDefaultDomain) {
    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Size"), 3, nullptr));
    SInt32 number = 0;
    EXPECT_TRUE(
        QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kCFPreferencesCurrentApplication));
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kApp));
    EXPECT_TRUE(QV_PrefSynchronize(nullptr));
}

TEST(QV_Pref, MissingArgumentsGiveFalse) {
    CFStringRef text = nullptr;
    SInt32 number = 0;
    CFIndex size = 0;
    const struct {
        const char* label;
        Boolean result;
    } cases[] = {
        {"string without category", QV_SetPrefString(nullptr, CFSTR("k"), CFSTR("v"), kApp)},
        {"string without key", QV_SetPrefString(kCategory, nullptr, CFSTR("v"), kApp)},
        {"null string value", QV_SetPrefString(kCategory, CFSTR("k"), nullptr, kApp)},
        {"integer without key", QV_SetPrefInteger(kCategory, nullptr, 1, kApp)},
        {"data without bytes", QV_SetPrefData(kCategory, CFSTR("k"), nullptr, 4, kApp)},
        {"get string without output", QV_GetPrefString(kCategory, CFSTR("k"), nullptr, kApp)},
        {"get integer without output", QV_GetPrefInteger(kCategory, CFSTR("k"), nullptr, kApp)},
        {"get size without output", QV_GetPrefDataSize(kCategory, CFSTR("k"), nullptr, kApp)},
        {"get string without key", QV_GetPrefString(kCategory, nullptr, &text, kApp)},
        {"get integer without category", QV_GetPrefInteger(nullptr, CFSTR("k"), &number, kApp)},
        {"get size without key", QV_GetPrefDataSize(kCategory, nullptr, &size, kApp)},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.result) << c.label;
    EXPECT_EQ(QV_GetPrefCategory(kCategory, kApp), nullptr) << "nothing was written";
}

TEST(QV_Pref, ReadingReleasesWhatItCopies) {
    ASSERT_TRUE(QV_SetPrefString(kCategory, CFSTR("Font"), CFSTR("Osaka"), kApp));
    ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Size"), 12, kApp));
    std::size_t before = qvplat::Object::liveCount();
    for (int i = 0; i < 3; ++i) {
        CFStringRef text = nullptr;
        SInt32 number = 0;
        CFIndex size = 0;
        ASSERT_TRUE(QV_GetPrefString(kCategory, CFSTR("Font"), &text, kApp));
        EXPECT_EQ(utf8(text), "Osaka");
        CFRelease(text);
        QV_GetPrefInteger(kCategory, CFSTR("Size"), &number, kApp);
        QV_GetPrefDataSize(kCategory, CFSTR("Size"), &size, kApp);
        ASSERT_TRUE(QV_SetPrefInteger(kCategory, CFSTR("Size"), i, kApp));
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before) << "a rewrite replaces, never accumulates";
}
