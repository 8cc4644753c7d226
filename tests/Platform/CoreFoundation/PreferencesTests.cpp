#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "Platform/CoreFoundation/Dictionary.h"
#include "Support/Platform/CoreFoundation/PropertyListValues.h"
#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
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

struct stat statOf(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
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

// "<file>.damaged-YYYYMMDDTHHMMSSZ" with an optional "-<n>": the time it names, or -1.
std::time_t backupTime(const std::string& name, const fs::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    if (!name.starts_with(prefix)) return -1;
    std::tm parts{};
    const char* end = strptime(name.c_str() + prefix.size(), "%Y%m%dT%H%M%SZ", &parts);
    if (!end || (*end && *end != '-')) return -1;
    return timegm(&parts);
}

// What else in the folder bears the file's name.
std::vector<std::string> backupsOf(const fs::path& file) {
    std::vector<std::string> backups;
    for (const std::string& name : folderEntries(file.parent_path())) {
        if (name.starts_with(file.filename().string() + ".")) backups.push_back(name);
    }
    return backups;
}

TEST_F(CFPreferencesTest, DamagedFileIsKeptUnderADatedNameBeforeANewOneIsWritten) {
    const struct {
        const char* label;
        const char* domain;
        std::string bytes;
    } cases[] = {
        {"cut short", "jp.quenvar.tests.cut", "<plist><dict><key>Half"},
        {"not a dictionary", "jp.quenvar.tests.root",
         "<plist><array><string>kept</string></array></plist>"},
        {"no property list", "jp.quenvar.tests.noise", std::string("\0\x01\xFF junk", 8)},
    };
    for (const auto& c : cases) {
        Value domainName = plist::str(c.domain);
        auto domain = static_cast<CFStringRef>(domainName.get());
        const fs::path file = preferencesFolder() / (std::string(c.domain) + ".plist");
        writeText(file, c.bytes);
        const std::time_t before = std::time(nullptr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(copyValue("Half", domain).get(), nullptr) << c.label;
        EXPECT_TRUE(CFPreferencesAppSynchronize(domain)) << c.label;
        EXPECT_EQ(backupsOf(file), std::vector<std::string>{})
            << c.label << ": kept aside when nothing was written";
        setValue("Fresh", plist::str("start"), domain);
        ASSERT_TRUE(CFPreferencesAppSynchronize(domain)) << c.label;
        std::string messages = testing::internal::GetCapturedStderr();
        const std::time_t after = std::time(nullptr);

        const std::vector<std::string> backups = backupsOf(file);
        ASSERT_EQ(backups.size(), 1u) << c.label;
        const std::time_t stamped = backupTime(backups[0], file);
        EXPECT_TRUE(stamped >= before && stamped <= after) << c.label << ": " << backups[0];
        EXPECT_EQ(readText(file.parent_path() / backups[0]), c.bytes) << c.label;
        EXPECT_TRUE(CFEqual(plist::parse(readText(file)).get(),
                            plist::dict({{"Fresh", plist::str("start")}}).get()))
            << c.label << ": " << readText(file);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2)
            << c.label << ": one when read, one when kept\n"
            << messages;
        EXPECT_NE(messages.find((file.parent_path() / backups[0]).string()), std::string::npos)
            << c.label << ": the message says where it went\n"
            << messages;
    }
}

TEST_F(CFPreferencesTest, EachDamagedFileKeepsItsOwnBackup) {
    testing::internal::CaptureStderr();
    for (const char* damage : {"<plist><dict>", "<plist><dict><key>"}) {
        writeText(file_, damage);
        setValue("k", plist::integer(1), kDomain);
        ASSERT_TRUE(CFPreferencesAppSynchronize(kDomain)) << damage;
    }
    std::string messages = testing::internal::GetCapturedStderr();
    const std::vector<std::string> backups = backupsOf(file_);
    ASSERT_EQ(backups.size(), 2u) << "a second damage within the same second replaced the first";
    std::vector<std::string> kept;
    for (const std::string& name : backups) kept.push_back(readText(preferencesFolder() / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"<plist><dict>", "<plist><dict><key>"}));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 4)
        << "the second damage is reported too\n"
        << messages;
}

TEST_F(CFPreferencesTest, FileThatIsThereButCannotBeReadIsNeverReplaced) {
    const struct {
        const char* label;
        const char* domain;
        void (*prepare)(const fs::path& file);
    } cases[] = {
        {"a folder", "jp.quenvar.tests.folder",
         [](const fs::path& file) { fs::create_directories(file); }},
        {"a FIFO", "jp.quenvar.tests.fifo", nullptr},
        // Reading the process's memory at address 0 fails with an I/O error, even for root.
        {"an I/O error", "jp.quenvar.tests.io",
         [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
    };
    for (const auto& c : cases) {
        Value domainName = plist::str(c.domain);
        auto domain = static_cast<CFStringRef>(domainName.get());
        const fs::path file = preferencesFolder() / (std::string(c.domain) + ".plist");
        fs::create_directories(file.parent_path());
        std::optional<UnansweredFifo> fifo;
        if (c.prepare) {
            c.prepare(file);
        } else {
            fifo.emplace(file);
        }
        auto bounded = [&](const std::function<void()>& call) {
            if (fifo) return fifo->returnsPromptly(call);
            call();
            return true;
        };
        const struct stat before = statOf(file);

        Boolean synchronized = true, again = true;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(bounded([&] {
            setValue("Pending", plist::integer(7), domain);
            synchronized = CFPreferencesAppSynchronize(domain);
            again = CFPreferencesAppSynchronize(domain);
        })) << c.label
            << ": opening it waited for a writer";
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(synchronized) << c.label;
        EXPECT_FALSE(again) << c.label;
        const struct stat after = statOf(file);
        EXPECT_TRUE(before.st_ino == after.st_ino && before.st_mode == after.st_mode)
            << c.label << ": it was replaced";
        EXPECT_EQ(folderEntries(preferencesFolder()).size(), 1u) << c.label;
        EXPECT_TRUE(CFEqual(copyValue("Pending", domain).get(), plist::integer(7).get()))
            << c.label << ": the change is kept pending";
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << c.label << messages;
        EXPECT_NE(messages.find(file.string()), std::string::npos) << c.label << messages;

        fs::remove_all(file);
        EXPECT_TRUE(CFPreferencesAppSynchronize(domain)) << c.label << ": written once it is gone";
        EXPECT_TRUE(CFEqual(plist::parse(readText(file)).get(),
                            plist::dict({{"Pending", plist::integer(7)}}).get()))
            << c.label;
        fs::remove(file);
    }
}

// Writes to regular files fail past `bytes` while it lives: a write error even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The write fails with EFBIG instead of the signal ending the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(CFPreferencesTest, FailedWriteKeepsTheChangesAndLeavesNothingBehind) {
    // Damaged, so the write is one that keeps the old file aside first.
    writeText(file_, "<plist><dict>");
    testing::internal::CaptureStderr();
    setValue("Pending", plist::integer(7), kDomain);
    bool synchronized = true;
    {
        // Nothing else may write to a file meanwhile, test output included.
        FileSizeLimit limit(16);
        synchronized = CFPreferencesAppSynchronize(kDomain);
    }
    EXPECT_FALSE(synchronized);
    EXPECT_TRUE(CFEqual(copyValue("Pending", kDomain).get(), plist::integer(7).get()));
    EXPECT_EQ(folderEntries(preferencesFolder()),
              (std::vector<std::string>{"jp.quenvar.tests.prefs.plist"}))
        << "a temporary file or an unneeded copy of the damaged one was left";
    EXPECT_EQ(readText(file_), "<plist><dict>");

    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain)) << "the pending change is written later";
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CFEqual(plist::parse(readText(file_)).get(),
                        plist::dict({{"Pending", plist::integer(7)}}).get()));
    EXPECT_EQ(backupsOf(file_).size(), 1u);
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
