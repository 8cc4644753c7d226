#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Platform/CoreFoundation/Bundle.h"
#include "Support/Bundles.h"
#include "Support/Platform/CoreFoundation/PropertyListValues.h"
#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using plist::Value;
using qvplat::Owned;
using qvplat::String;

const fs::path kSample = fs::path(QV_TEST_DATA_DIR) / "Bundles" / "Sample.qvtool";

std::string pathOf(CFURLRef url) {
    UInt8 buffer[PATH_MAX];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer)) {
        return "(none)";
    }
    return reinterpret_cast<const char*>(buffer);
}

std::string pathOf(const Owned<CFURLRef>& url) { return pathOf(url.get()); }

CFBundleRef bundleAt(const fs::path& folder) { return qvtest::createBundleAt(folder); }

fs::path home() { return std::getenv("HOME"); }

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string infoPlist(const std::string& entries) {
    return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

std::string localized(CFBundleRef bundle, const char* key, CFStringRef value = nullptr,
                      CFStringRef table = nullptr) {
    Owned<CFStringRef> keyString(String::fromUTF8(key));
    Owned<CFStringRef> text(CFBundleCopyLocalizedString(bundle, keyString.get(), value, table));
    return String::toUTF8(text.get());
}

class CFBundleTest : public testing::Test {
protected:
    ScopedEnvironment environment_{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "QV_MAIN_BUNDLE"};
    CFBundleRef sample_ = bundleAt(kSample);
};

TEST_F(CFBundleTest, ReadsIdentityAndInfoFromInfoPlist) {
    ASSERT_NE(sample_, nullptr);
    EXPECT_EQ(CFGetTypeID(sample_), CFBundleGetTypeID());
    EXPECT_EQ(String::toUTF8(CFBundleGetIdentifier(sample_)), "jp.quenvar.tests.sample");
    UInt32 type = 0xDEADBEEF, creator = 0xDEADBEEF;
    CFBundleGetPackageInfo(sample_, &type, &creator);
    EXPECT_EQ(type, static_cast<UInt32>('BNDL'));
    EXPECT_EQ(creator, static_cast<UInt32>('QVsm'));
    EXPECT_EQ(CFBundleGetVersionNumber(sample_), 0x01236004u);
    EXPECT_EQ(String::toUTF8(CFBundleGetDevelopmentRegion(sample_)), "en");
    EXPECT_TRUE(CFEqual(CFBundleGetValueForInfoDictionaryKey(sample_, CFSTR("QVPlugInSequence")),
                        plist::integer(5).get()));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(CFBundleGetInfoDictionary(sample_),
                                             CFSTR("CFBundleShortVersionString")),
                        CFSTR("1.2")));
    EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(sample_, CFSTR("NoSuchKey")), nullptr);
    EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyBundleURL(sample_))), fs::canonical(kSample));
    EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyExecutableURL(sample_))),
              fs::canonical(kSample) / "Contents/Linux/Sample.so");
    EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyResourcesDirectoryURL(sample_))),
              fs::canonical(kSample) / "Contents/Resources");
}

TEST_F(CFBundleTest, IsUniquedByFolderAndFoundByIdentifier) {
    EXPECT_EQ(bundleAt(kSample / "Contents" / ".."), sample_);
    EXPECT_EQ(bundleAt(kSample.string() + "/"), sample_);
    fs::create_directory_symlink(kSample, home() / "Linked.qvtool");
    EXPECT_EQ(bundleAt(home() / "Linked.qvtool"), sample_);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("jp.quenvar.tests.sample")), sample_);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("jp.quenvar.tests.none")), nullptr);
    // Releasing what Create gave leaves the bundle alive for later Get results.
    CFRelease(bundleAt(kSample));
    EXPECT_EQ(String::toUTF8(CFBundleGetIdentifier(sample_)), "jp.quenvar.tests.sample");
}

TEST_F(CFBundleTest, GivesNullForWhatIsNoFolder) {
    writeFile(home() / "plain.txt", "x");
    EXPECT_EQ(bundleAt(home() / "missing.qvtool"), nullptr);
    EXPECT_EQ(bundleAt(home() / "plain.txt"), nullptr);
    EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);
}

TEST_F(CFBundleTest, FolderWithoutInfoIsABundleWithEmptyInfoAndUnknownCodes) {
    fs::create_directories(home() / "Bare.bundle" / "Contents");
    writeFile(home() / "Damaged.bundle" / "Contents" / "Info.plist", "<plist><dict>");
    testing::internal::CaptureStderr();
    for (const char* name : {"Bare.bundle", "Damaged.bundle"}) {
        CFBundleRef bundle = bundleAt(home() / name);
        ASSERT_NE(bundle, nullptr) << name;
        EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(bundle)), 0) << name;
        EXPECT_EQ(CFBundleGetIdentifier(bundle), nullptr) << name;
        UInt32 type = 0, creator = 0;
        CFBundleGetPackageInfo(bundle, &type, &creator);
        EXPECT_EQ(type, 0x3F3F3F3Fu) << name << ": the unknown code expected";
        EXPECT_EQ(creator, 0x3F3F3F3Fu) << name;
        EXPECT_EQ(CFBundleGetVersionNumber(bundle), 0u) << name;
        EXPECT_EQ(CFBundleCopyExecutableURL(bundle), nullptr) << name;
    }
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Damaged.bundle/Contents/Info.plist"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("Bare.bundle"), std::string::npos) << messages;
}

TEST_F(CFBundleTest, InfoAndStringsThatAreFifosAreRefusedWithoutWaitingAndReported) {
    fs::path folder = home() / "Fifo.bundle";
    UnansweredFifo info(folder / "Contents" / "Info.plist");
    UnansweredFifo strings(folder / "Contents" / "Resources" / "Localizable.strings");
    CFBundleRef bundle = nullptr;
    std::string text;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(info.returnsPromptly([&] { bundle = bundleAt(folder); }))
        << "opening the Info.plist FIFO waited for a writer";
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(strings.returnsPromptly([&] { text = localized(bundle, "k"); }))
        << "opening the .strings FIFO waited for a writer";
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(bundle)), 0);
    EXPECT_EQ(text, "k");
    EXPECT_NE(messages.find("Fifo.bundle/Contents/Info.plist"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Localizable.strings"), std::string::npos) << messages;
}

TEST_F(CFBundleTest, VersionNumberPacksTheVersionString) {
    const std::pair<const char*, UInt32> cases[] = {
        {"1.2.3b4", 0x01236004},
        {"10.2", 0x10208000},
        {"1", 0x01008000},
        {"1.0d7", 0x01002007},
        {"2.5a255", 0x025040FF},
        {"3f1", 0x03008001},
        {".5", 0x00508000},
        {"123", 0},
        {"1.23", 0},
        {"1.2.3.4", 0},
        {"1.x", 0},
        {"1.0a256", 0},
        {"", 0},
        {"1.0 beta", 0},
    };
    int made = 0;
    for (const auto& [version, expected] : cases) {
        fs::path folder = home() / ("v" + std::to_string(made++) + ".bundle");
        writeFile(
            folder / "Contents" / "Info.plist",
            infoPlist("<key>CFBundleVersion</key><string>" + std::string(version) + "</string>"));
        EXPECT_EQ(CFBundleGetVersionNumber(bundleAt(folder)), expected) << '"' << version << '"';
    }
}

TEST_F(CFBundleTest, LocalizedStringsFollowTheUsersLanguagesThenTheDevelopmentRegion) {
    struct Case {
        const char* label;
        std::map<const char*, const char*> settings;
        const char* greeting;
    };
    const Case cases[] = {
        {"LANGUAGE", {{"LANGUAGE", "ja"}}, "こんにちは"},
        {"LANG with region and codeset", {{"LANG", "ja_JP.UTF-8"}}, "こんにちは"},
        {"LANGUAGE list skips what the bundle lacks", {{"LANGUAGE", "fr:ja:en"}}, "こんにちは"},
        {"LANGUAGE before LANG", {{"LANGUAGE", "en"}, {"LANG", "ja_JP.UTF-8"}}, "Hello"},
        {"LC_ALL before LANG", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "Hello"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, "こんにちは"},
        {"legacy folder English serves en", {{"LANG", "en_GB.UTF-8"}}, "Hello"},
        {"language the bundle lacks", {{"LANGUAGE", "fr"}}, "Hello"},
        {"C locale", {{"LANG", "C.UTF-8"}}, "Hello"},
        {"nothing set", {}, "Hello"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment languages{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        for (const auto& [name, value] : c.settings) languages.set(name, value);
        EXPECT_EQ(localized(sample_, "Greeting"), c.greeting) << c.label;
        // The chosen table answers alone: a key it lacks is missing.
        bool english = std::string(c.greeting) == "Hello";
        EXPECT_EQ(localized(sample_, "OnlyEnglish"), english ? "English only" : "OnlyEnglish")
            << c.label;
        EXPECT_EQ(localized(sample_, "Unlocalized"), "Unlocalized") << c.label;
        EXPECT_EQ(localized(sample_, "Unlocalized", nullptr, CFSTR("Unlocalized")),
                  "from Resources")
            << c.label << ": a table no language has comes from the unlocalized resources";
    }
}

TEST_F(CFBundleTest, LocalizedStringFallsBackToTheValueThenTheKey) {
    environment_.set("LANGUAGE", "ja");
    EXPECT_EQ(localized(sample_, "Missing", CFSTR("fallback")), "fallback");
    EXPECT_EQ(localized(sample_, "Missing", CFSTR("")), "Missing");
    EXPECT_EQ(localized(sample_, "Missing"), "Missing");
    EXPECT_EQ(localized(sample_, "Quit", nullptr, CFSTR("Alerts")), "Quit anyway?");
    EXPECT_EQ(localized(sample_, "Greeting", nullptr, CFSTR("Alerts")), "Greeting");
    EXPECT_EQ(localized(sample_, "Greeting", nullptr, CFSTR("")), "こんにちは")
        << "an empty table name means Localizable";
    EXPECT_EQ(localized(sample_, "Quit", nullptr, CFSTR("../English.lproj/Alerts")), "Quit")
        << "a table name must not leave the folder";
    EXPECT_EQ(CFBundleCopyLocalizedString(nullptr, CFSTR("Greeting"), nullptr, nullptr), nullptr);
    EXPECT_EQ(CFBundleCopyLocalizedString(sample_, nullptr, CFSTR("v"), nullptr), nullptr);
}

TEST_F(CFBundleTest, CopyLocalizedStringReturnsAReferenceTheCallerOwns) {
    environment_.set("LANGUAGE", "ja");
    localized(sample_, "Missing");  // loads every table along the search
    std::size_t before = qvplat::Object::liveCount();
    CFStringRef key = String::fromUTF8("Missing");
    CFStringRef found = CFBundleCopyLocalizedString(sample_, CFSTR("Greeting"), nullptr, nullptr);
    CFStringRef fallback = CFBundleCopyLocalizedString(sample_, key, nullptr, nullptr);
    EXPECT_EQ(fallback, key);
    EXPECT_EQ(CFGetRetainCount(key), 2);
    CFRelease(found);
    CFRelease(fallback);
    CFRelease(key);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST_F(CFBundleTest, TablesAreReadOnceAndADamagedOneIsReportedOnce) {
    fs::path folder = home() / "Cached.bundle";
    fs::path table = folder / "Contents" / "Resources" / "en.lproj" / "Localizable.strings";
    writeFile(folder / "Contents" / "Info.plist", infoPlist(""));
    writeFile(table, "\"k\" = \"first\";");
    writeFile(folder / "Contents" / "Resources" / "Broken.strings", "\"k\" = \"open;");
    environment_.set("LANGUAGE", "en");
    CFBundleRef bundle = bundleAt(folder);
    EXPECT_EQ(localized(bundle, "k"), "first");
    writeFile(table, "\"k\" = \"second\";");
    EXPECT_EQ(localized(bundle, "k"), "first") << "the table was read again";

    testing::internal::CaptureStderr();
    EXPECT_EQ(localized(bundle, "k", nullptr, CFSTR("Broken")), "k");
    EXPECT_EQ(localized(bundle, "k", nullptr, CFSTR("Broken")), "k");
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("Broken.strings"), std::string::npos) << messages;
}

TEST_F(CFBundleTest, InfoPlistStringsLocalizeInfoValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "サンプル"}, {"en", "Sample (English)"}, {"fr", "Sample (English)"}};
    for (const auto& [language, expected] : cases) {
        environment_.set("LANGUAGE", language);
        EXPECT_EQ(String::toUTF8(static_cast<CFStringRef>(
                      CFBundleGetValueForInfoDictionaryKey(sample_, kCFBundleNameKey))),
                  expected)
            << language;
    }
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(CFBundleGetInfoDictionary(sample_), kCFBundleNameKey),
                        CFSTR("Sample")))
        << "the info dictionary itself stays unlocalized";
}

TEST_F(CFBundleTest, ResourcesAreFoundLocalizedFirstThenUnlocalized) {
    const fs::path resources = fs::canonical(kSample) / "Contents" / "Resources";
    struct Case {
        const char* language;
        CFStringRef name;
        CFStringRef type;
        CFStringRef subFolder;
        fs::path expected;
    };
    const Case cases[] = {
        {"ja", CFSTR("index"), CFSTR("html"), CFSTR("Help"),
         resources / "ja.lproj/Help/index.html"},
        {"en", CFSTR("index"), CFSTR("html"), CFSTR("Help"), resources / "Help/index.html"},
        {"ja", CFSTR("index.html"), nullptr, CFSTR("Help"), resources / "ja.lproj/Help/index.html"},
        {"ja", CFSTR("index"), CFSTR(".html"), CFSTR("Help"),
         resources / "ja.lproj/Help/index.html"},
        {"en", CFSTR("Alerts"), CFSTR("strings"), nullptr,
         resources / "English.lproj/Alerts.strings"},
        {"ja", CFSTR("Alerts"), CFSTR("strings"), nullptr,
         resources / "English.lproj/Alerts.strings"},
        {"ja", CFSTR("Localizable"), CFSTR("strings"), nullptr,
         resources / "ja.lproj/Localizable.strings"},
        {"ja", CFSTR("Help"), nullptr, nullptr, resources / "ja.lproj/Help"},
        {"ja", CFSTR("index"), CFSTR("html"), nullptr, "(none)"},
        {"ja", CFSTR("missing"), CFSTR("html"), CFSTR("Help"), "(none)"},
        {"ja", CFSTR("../Info"), CFSTR("plist"), nullptr, "(none)"},
        {"ja", CFSTR("Info"), CFSTR("plist"), CFSTR(".."), "(none)"},
    };
    for (const Case& c : cases) {
        environment_.set("LANGUAGE", c.language);
        Owned<CFURLRef> url(CFBundleCopyResourceURL(sample_, c.name, c.type, c.subFolder));
        EXPECT_EQ(pathOf(url), c.expected.string())
            << c.language << " " << String::toUTF8(c.name) << "." << String::toUTF8(c.type)
            << " in " << String::toUTF8(c.subFolder);
    }
    EXPECT_EQ(CFBundleCopyResourceURL(sample_, nullptr, CFSTR("html"), nullptr), nullptr);
    EXPECT_EQ(CFBundleCopyResourceURL(nullptr, CFSTR("index"), CFSTR("html"), nullptr), nullptr);
}

std::vector<std::string> texts(CFArrayRef array) {
    std::vector<std::string> out;
    for (CFIndex i = 0; array && i < CFArrayGetCount(array); ++i) {
        out.push_back(String::toUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
    }
    return out;
}

TEST_F(CFBundleTest, LocalizationsListTheFoldersAndOrderThemByPreference) {
    Owned<CFArrayRef> folders(CFBundleCopyBundleLocalizations(sample_));
    EXPECT_EQ(texts(folders.get()), (std::vector<std::string>{"English", "ja"}));

    Value offered = plist::array(
        {plist::str("en"), plist::str("ja_JP"), plist::str("Japanese"), plist::str("ja")});
    environment_.set("LANG", "ja_JP.UTF-8");
    Owned<CFArrayRef> preferred(
        CFBundleCopyPreferredLocalizationsFromArray(static_cast<CFArrayRef>(offered.get())));
    EXPECT_EQ(texts(preferred.get()), (std::vector<std::string>{"ja_JP", "Japanese", "ja"}));
    environment_.set("LANG", "fr_FR.UTF-8");
    Owned<CFArrayRef> unmatched(
        CFBundleCopyPreferredLocalizationsFromArray(static_cast<CFArrayRef>(offered.get())));
    EXPECT_EQ(texts(unmatched.get()), (std::vector<std::string>{"en"}));
}

TEST_F(CFBundleTest, MainBundleIsTheSettingsFolderOrTheRunningProgramsBundle) {
    environment_.set("QV_MAIN_BUNDLE", kSample.string());
    EXPECT_EQ(CFBundleGetMainBundle(), sample_);
    environment_.set("QV_MAIN_BUNDLE", (home() / "missing").string());
    EXPECT_EQ(CFBundleGetMainBundle(), nullptr);
    unsetenv("QV_MAIN_BUNDLE");
    CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_NE(main, nullptr);
    fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyBundleURL(main))), program.parent_path());
    EXPECT_EQ(pathOf(Owned<CFURLRef>(CFBundleCopyExecutableURL(main))), program);

    const std::pair<fs::path, fs::path> programs[] = {
        {"/opt/QVHost.app/Contents/Linux/qvhost", "/opt/QVHost.app"},
        {"/opt/bin/qvhost", "/opt/bin"},
        {"/opt/Linux/qvhost", "/opt/Linux"},
        {"/opt/Contents/Other/qvhost", "/opt/Contents/Other"},
    };
    for (const auto& [path, folder] : programs) {
        EXPECT_EQ(qvplat::Bundle::folderOfProgram(path), folder) << path;
    }
}

}  // namespace
