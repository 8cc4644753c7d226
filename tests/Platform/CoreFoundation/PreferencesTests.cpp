#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/CoreFoundation/Dictionary.h"
#include "Support/Platform/CoreFoundation/PropertyListValues.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using plist::Value;
using qvplat::String;

const fs::path kSample = fs::path(QV_TEST_DATA_DIR) / "Bundles" / "Sample.qvtool";

fs::path preferencesFolder() { return fs::path(std::getenv("HOME")) / "Library" / "Preferences"; }

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Value copyValue(const char* key, CFStringRef domain) {
    Value keyString = plist::str(key);
    return Value(CFPreferencesCopyAppValue(static_cast<CFStringRef>(keyString.get()), domain));
}

void setValue(const char* key, const Value& value, CFStringRef domain) {
    Value keyString = plist::str(key);
    CFPreferencesSetAppValue(static_cast<CFStringRef>(keyString.get()), value.get(), domain);
}

const CFStringRef kDomain = CFSTR("jp.quenvar.tests.prefs");

class CFPreferencesTest : public testing::Test {
protected:
    ScopedEnvironment environment_{"QV_MAIN_BUNDLE"};
    fs::path file_ = preferencesFolder() / "jp.quenvar.tests.prefs.plist";
};

TEST_F(CFPreferencesTest, ValuesSetAreSeenAtOnceWithoutSynchronizing) {
    Value category = plist::dict({{"Width", plist::integer(640)}, {"Name", plist::str("メモ")}});
    setValue("Window", category, kDomain);
    setValue("Count", plist::integer(3), kDomain);
    Value read = copyValue("Window", kDomain);
    EXPECT_TRUE(CFEqual(read.get(), category.get())) << plist::show(read.get());
    EXPECT_GE(CFGetRetainCount(read.get()), 2) << "Copy must hand out its own reference";
    EXPECT_FALSE(fs::exists(file_)) << "nothing is written before synchronizing";

    setValue("Count", Value(), kDomain);
    EXPECT_EQ(copyValue("Count", kDomain).get(), nullptr) << "setting null removes the key";
    EXPECT_EQ(copyValue("Never", kDomain).get(), nullptr);
    EXPECT_EQ(CFPreferencesCopyAppValue(nullptr, kDomain), nullptr);
}

TEST_F(CFPreferencesTest, StoreKeepsItsOwnImmutableCopy) {
    Value category = plist::dict({{"Width", plist::integer(640)}});
    setValue("Window", category, kDomain);
    CFDictionarySetValue(qvplat::mutableObjectCast<qvplat::Dictionary>(category.get()),
                         CFSTR("Width"), plist::integer(1).get());
    Value read = copyValue("Window", kDomain);
    EXPECT_TRUE(CFEqual(read.get(), plist::dict({{"Width", plist::integer(640)}}).get()))
        << "a later change to the caller's dictionary reached the store: "
        << plist::show(read.get());
}

TEST_F(CFPreferencesTest, RefusesValuesItsFileCannotHold) {
    setValue("Kept", plist::str("before"), kDomain);
    Value uuid(CFUUIDCreate(nullptr));
    setValue("Kept", plist::array({Value::retained(uuid.get())}), kDomain);
    setValue("Kept", plist::str("bell\x07"), kDomain);
    EXPECT_TRUE(CFEqual(copyValue("Kept", kDomain).get(), plist::str("before").get()));
    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain));
}

TEST_F(CFPreferencesTest, SynchronizeWritesAPrivatePropertyListAndLeavesNoTemporaryFile) {
    setValue("Window", plist::dict({{"Width", plist::integer(640)}}), kDomain);
    setValue("Flag", plist::boolean(true), kDomain);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));

    EXPECT_EQ(folderEntries(preferencesFolder()),
              (std::vector<std::string>{"jp.quenvar.tests.prefs.plist"}));
    struct stat info {};
    ASSERT_EQ(stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Value onDisk = plist::parse(readText(file_));
    EXPECT_TRUE(CFEqual(onDisk.get(),
                        plist::dict({{"Window", plist::dict({{"Width", plist::integer(640)}})},
                                     {"Flag", plist::boolean(true)}})
                            .get()))
        << readText(file_);
}

TEST_F(CFPreferencesTest, StoredFileIsReadByAFreshStore) {
    // Each HOME has its own store, so a new HOME holding the same file is what a new
    // process would find.
    setValue("Name", plist::str("Memo & <Notes>"), kDomain);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));
    const std::string written = readText(file_);

    ScopedEnvironment otherHome{"HOME"};
    fs::path second = fs::path(file_).parent_path().parent_path().parent_path() / "second";
    otherHome.set("HOME", second.string());
    EXPECT_EQ(copyValue("Name", kDomain).get(), nullptr) << "a new HOME must start empty";
    writeText(second / "Library" / "Preferences" / "jp.quenvar.tests.other.plist", written);
    EXPECT_TRUE(CFEqual(copyValue("Name", CFSTR("jp.quenvar.tests.other")).get(),
                        plist::str("Memo & <Notes>").get()));
}

TEST_F(CFPreferencesTest, SynchronizeTakesUpWhatOthersWroteAndKeepsItWhenWriting) {
    setValue("Mine", plist::integer(1), kDomain);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));
    writeText(file_,
              "<plist><dict><key>Mine</key><integer>1</integer>"
              "<key>Theirs</key><integer>2</integer></dict></plist>");
    EXPECT_EQ(copyValue("Theirs", kDomain).get(), nullptr) << "read before synchronizing";
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));
    EXPECT_TRUE(CFEqual(copyValue("Theirs", kDomain).get(), plist::integer(2).get()));

    writeText(file_, "<plist><dict><key>Theirs</key><integer>3</integer></dict></plist>");
    setValue("Mine", plist::integer(4), kDomain);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));
    Value onDisk = plist::parse(readText(file_));
    EXPECT_TRUE(
        CFEqual(onDisk.get(),
                plist::dict({{"Mine", plist::integer(4)}, {"Theirs", plist::integer(3)}}).get()))
        << readText(file_);
}

TEST_F(CFPreferencesTest, DamagedFileReadsAsEmptyWithOneMessage) {
    writeText(file_, "<plist><dict><key>Half");
    testing::internal::CaptureStderr();
    EXPECT_EQ(copyValue("Half", kDomain).get(), nullptr);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain));
    EXPECT_EQ(copyValue("Half", kDomain).get(), nullptr);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find(file_.string()), std::string::npos) << messages;

    setValue("Fresh", plist::str("start"), kDomain);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain));
    EXPECT_TRUE(CFEqual(plist::parse(readText(file_)).get(),
                        plist::dict({{"Fresh", plist::str("start")}}).get()));
}

TEST_F(CFPreferencesTest, FailedWriteKeepsTheChangesAndLeavesNothingBehind) {
    fs::create_directories(file_);  // a folder where the file must go: the rename fails
    setValue("Pending", plist::integer(7), kDomain);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CFPreferencesAppSynchronize(kDomain));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CFEqual(copyValue("Pending", kDomain).get(), plist::integer(7).get()));
    EXPECT_EQ(folderEntries(preferencesFolder()),
              (std::vector<std::string>{"jp.quenvar.tests.prefs.plist"}));

    fs::remove(file_);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain)) << "the pending change is written later";
    EXPECT_TRUE(CFEqual(plist::parse(readText(file_)).get(),
                        plist::dict({{"Pending", plist::integer(7)}}).get()));
}

TEST_F(CFPreferencesTest, CreatesThePreferencesFolderAndFailsWhereItCannot) {
    fs::path home = std::getenv("HOME");
    ASSERT_FALSE(fs::exists(home / "Library"));
    setValue("k", plist::integer(1), kDomain);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain));
    EXPECT_TRUE(fs::exists(file_));

    ScopedEnvironment otherHome{"HOME"};
    otherHome.set("HOME", (home / "blocked").string());
    writeText(home / "blocked" / "Library", "a file where the folder should be");
    setValue("k", plist::integer(1), kDomain);
    EXPECT_FALSE(CFPreferencesAppSynchronize(kDomain));
}

TEST_F(CFPreferencesTest, DomainNamesMayNotLeaveThePreferencesFolder) {
    for (const char* name : {"../escape", "a/b", "..", ".", "", "/tmp/abs"}) {
        Value domain = plist::str(name);
        auto domainName = static_cast<CFStringRef>(domain.get());
        setValue("k", plist::integer(1), domainName);
        EXPECT_EQ(copyValue("k", domainName).get(), nullptr) << '"' << name << '"';
        EXPECT_FALSE(CFPreferencesAppSynchronize(domainName)) << '"' << name << '"';
    }
    fs::path home = std::getenv("HOME");
    EXPECT_EQ(folderEntries(home), std::vector<std::string>{}) << "something was written";
    EXPECT_FALSE(CFPreferencesAppSynchronize(nullptr));
}

TEST_F(CFPreferencesTest, CurrentApplicationIsTheMainBundlesIdentifierOrTheProgramName) {
    environment_.set("QV_MAIN_BUNDLE", kSample.string());
    setValue("k", plist::integer(1), kCFPreferencesCurrentApplication);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    EXPECT_TRUE(fs::exists(preferencesFolder() / "jp.quenvar.tests.sample.plist"));
    EXPECT_TRUE(
        CFEqual(copyValue("k", CFSTR("jp.quenvar.tests.sample")).get(), plist::integer(1).get()));

    // The test program's folder holds no Info.plist, so its name serves.
    unsetenv("QV_MAIN_BUNDLE");
    std::string program = fs::read_symlink("/proc/self/exe").filename().string();
    setValue("k", plist::integer(2), kCFPreferencesCurrentApplication);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    EXPECT_TRUE(fs::exists(preferencesFolder() / (program + ".plist")));

    setValue("k", plist::integer(3), kCFPreferencesAnyApplication);
    ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesAnyApplication));
    EXPECT_TRUE(fs::exists(preferencesFolder() / ".GlobalPreferences.plist"));
}

TEST_F(CFPreferencesTest, BooleanAndIntegerValuesReadNumbersBooleansAndText) {
    struct Case {
        const char* label;
        Value stored;
        Boolean boolean;
        bool booleanValid;
        CFIndex integer;
        bool integerValid;
    };
    const Case cases[] = {
        {"true", plist::boolean(true), true, true, 1, true},
        {"false", plist::boolean(false), false, true, 0, true},
        {"integer", plist::integer(42), true, true, 42, true},
        {"zero", plist::integer(0), false, true, 0, true},
        {"real", plist::real(2.75), true, true, 2, true},
        {"text true", plist::str("true"), true, true, 0, false},
        {"text YES", plist::str("YES"), true, true, 0, false},
        {"text yes", plist::str("yes"), true, true, 0, false},
        {"text NO", plist::str("NO"), false, true, 0, false},
        {"text False", plist::str("False"), false, true, 0, false},
        {"digits", plist::str("17"), true, true, 17, true},
        {"negative digits", plist::str("-5"), true, true, -5, true},
        {"text zero", plist::str("0"), false, true, 0, true},
        {"other text", plist::str("maybe"), false, false, 0, false},
        {"digits and text", plist::str("12px"), false, false, 0, false},
        {"data", plist::data({1}), false, false, 0, false},
        {"absent", Value(), false, false, 0, false},
    };
    for (const Case& c : cases) {
        setValue("v", c.stored, kDomain);
        Boolean valid = 0xAA;
        EXPECT_EQ(CFPreferencesGetAppBooleanValue(CFSTR("v"), kDomain, &valid), c.boolean)
            << c.label;
        EXPECT_EQ(valid, c.booleanValid) << c.label << " (boolean)";
        valid = 0xAA;
        EXPECT_EQ(CFPreferencesGetAppIntegerValue(CFSTR("v"), kDomain, &valid), c.integer)
            << c.label;
        EXPECT_EQ(valid, c.integerValid) << c.label << " (integer)";
    }
    EXPECT_EQ(CFPreferencesGetAppIntegerValue(CFSTR("v"), kDomain, nullptr), 0);
}

}  // namespace
