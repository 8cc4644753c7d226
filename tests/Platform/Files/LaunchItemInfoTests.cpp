#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Support/ScopedEnvironment.h"
#include "Platform/CoreFoundation/String.h"
#include "Support/Platform/Files/LaunchFixtures.h"

namespace {

using namespace launch_fixtures;
using qvplat::Owned;

constexpr LSItemInfoRecord kSentinel = {
    .flags = 0xDEAD, .filetype = 'SENT', .creator = 'SENT', .extension = nullptr};

struct Item {
    const char* label;
    fs::path path;
    LSItemInfoFlags expected;
};

// Desktop entries count as applications only in the home applications folder, the one the
// items' tests leave the desktop.
std::vector<Item> items() {
    fs::path h = home();
    writeFile(h / "notes.txt", "text");
    writeProgram(h / "tool", "exit 0\n");
    const std::string entryText =
        "[Desktop Entry]\nType=Application\nExec=" + (h / "tool").string();
    writeFile(h / ".local" / "share" / "applications" / "tool.desktop", entryText);
    writeProgram(h / "card" / "tool.desktop", entryText);
    fs::create_directories(h / "Folder");
    writeBundle(h / "Memo.qvtool", entry("CFBundlePackageType", "QVTL"));
    writeBundle(h / "Mail.app", "");
    writeBundle(h / "Mailer", entry("CFBundlePackageType", "APPL"));
    writeFile(h / ".hidden");
    fs::create_symlink(h / "notes.txt", h / "link");
    return {
        {"a plain file", h / "notes.txt", kLSItemInfoIsPlainFile},
        {"an executable file, as a memory card shows every file", h / "tool",
         kLSItemInfoIsPlainFile},
        {"an installed desktop entry", h / ".local" / "share" / "applications" / "tool.desktop",
         kLSItemInfoIsPlainFile | kLSItemInfoIsApplication},
        {"a desktop entry on a memory card", h / "card" / "tool.desktop", kLSItemInfoIsPlainFile},
        {"a folder", h / "Folder", kLSItemInfoIsContainer},
        {"a package that is no application", h / "Memo.qvtool",
         kLSItemInfoIsContainer | kLSItemInfoIsPackage},
        {"an application bundle by its name", h / "Mail.app",
         kLSItemInfoIsContainer | kLSItemInfoIsPackage | kLSItemInfoIsApplication},
        {"an application bundle by its package type", h / "Mailer",
         kLSItemInfoIsContainer | kLSItemInfoIsPackage | kLSItemInfoIsApplication},
        {"an invisible file", h / ".hidden", kLSItemInfoIsPlainFile | kLSItemInfoIsInvisible},
        {"a symbolic link, this platform's alias", h / "link",
         kLSItemInfoIsPlainFile | kLSItemInfoIsSymlink | kLSItemInfoIsAliasFile},
        {"the root folder", "/", kLSItemInfoIsContainer | kLSItemInfoIsVolume},
    };
}

TEST(LSCopyItemInfoForURL, BasicFlagsSayWhatKindOfItemItIs) {
    ScopedEnvironment desktop({"XDG_DATA_HOME", "XDG_DATA_DIRS"});
    desktop.set("XDG_DATA_DIRS", (home() / "no-system-data").string());
    for (const Item& item : items()) {
        Owned<CFURLRef> url(fileURL(item.path));
        LSItemInfoRecord info = kSentinel;
        ASSERT_EQ(LSCopyItemInfoForURL(url.get(), kLSRequestBasicFlagsOnly, &info), noErr)
            << item.label;
        EXPECT_EQ(info.flags, item.expected) << item.label;
        EXPECT_EQ(info.filetype, 0u) << item.label << ": a field not asked for is cleared";
        EXPECT_EQ(info.extension, nullptr) << item.label;
    }
}

TEST(LSCopyItemInfoForRef, AgreesWithTheURLForm) {
    ScopedEnvironment desktop({"XDG_DATA_HOME", "XDG_DATA_DIRS"});
    desktop.set("XDG_DATA_DIRS", (home() / "no-system-data").string());
    for (const Item& item : items()) {
        if (item.expected & kLSItemInfoIsSymlink) continue;  // a reference names the target
        FSRef ref = refTo(item.path);
        LSItemInfoRecord info = kSentinel;
        ASSERT_EQ(LSCopyItemInfoForRef(&ref, kLSRequestBasicFlagsOnly, &info), noErr) << item.label;
        EXPECT_EQ(info.flags, item.expected) << item.label;
    }
}

TEST(LSCopyItemInfoForRef, AllInfoOfAnApplicationBundle) {
    fs::path app = writeBundle(home() / "Mail.app", entry("CFBundlePackageType", "APPL") +
                                                        entry("CFBundleSignature", "QVml"));
    FSRef ref = refTo(app);
    LSItemInfoRecord info = kSentinel;
    // The first call reads the bundle, which then stays known for the process's life.
    ASSERT_EQ(LSCopyItemInfoForRef(&ref, kLSRequestAllInfo, &info), noErr);
    CFRelease(info.extension);
    std::size_t liveBefore = qvplat::Object::liveCount();
    info = kSentinel;
    ASSERT_EQ(LSCopyItemInfoForRef(&ref, kLSRequestAllInfo, &info), noErr);
    EXPECT_EQ(info.flags, kLSItemInfoIsContainer | kLSItemInfoIsPackage | kLSItemInfoIsApplication |
                              kLSItemInfoIsNativeApp);
    EXPECT_EQ(info.filetype, 'APPL');
    EXPECT_EQ(info.creator, 'QVml');
    EXPECT_EQ(qvplat::String::toUTF8(info.extension), "app");
    CFRelease(info.extension);
    EXPECT_EQ(qvplat::Object::liveCount(), liveBefore) << "the caller owns the extension only";
}

TEST(LSCopyItemInfoForRef, ExtensionIsTheLastOneOrNone) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{"notes.txt", "txt"},
                          {"archive.tar.gz", "gz"},
                          {"README", nullptr},
                          {".profile", nullptr},
                          {"trailing.", nullptr}};
    for (const Case& c : cases) {
        FSRef ref = refTo(writeFile(home() / c.name));
        LSItemInfoRecord info = kSentinel;
        ASSERT_EQ(LSCopyItemInfoForRef(&ref, kLSRequestExtension, &info), noErr) << c.name;
        EXPECT_EQ(info.flags, 0u) << c.name;
        if (!c.expected) {
            EXPECT_EQ(info.extension, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(qvplat::String::toUTF8(info.extension), c.expected) << c.name;
        CFRelease(info.extension);
    }
}

TEST(LSCopyItemInfoForRef, TypeAndCreatorOfAFileComeFromItsFinderInformation) {
    FSRef ref = refTo(writeFile(home() / "memo.txt"));
    FSCatalogInfo catalog{};
    auto* finder = reinterpret_cast<FileInfo*>(catalog.finderInfo);
    finder->fileType = 'TEXT';
    finder->fileCreator = 'QVmo';
    if (FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &catalog) != noErr) {
        GTEST_SKIP() << "this file system keeps no Finder information";
    }
    LSItemInfoRecord info = kSentinel;
    ASSERT_EQ(LSCopyItemInfoForRef(&ref, kLSRequestTypeCreator, &info), noErr);
    EXPECT_EQ(info.filetype, 'TEXT');
    EXPECT_EQ(info.creator, 'QVmo');
}

TEST(LSCopyItemInfoForURL, RefusesWhatNamesNoFile) {
    Owned<CFURLRef> missing(fileURL(home() / "missing"));
    Owned<CFURLRef> web(CFURLCreateWithString(nullptr, CFSTR("https://example.com/"), nullptr));
    LSItemInfoRecord info = kSentinel;
    EXPECT_EQ(LSCopyItemInfoForURL(missing.get(), kLSRequestAllInfo, &info), fnfErr);
    EXPECT_EQ(LSCopyItemInfoForURL(web.get(), kLSRequestAllInfo, &info), kLSDataUnavailableErr);
    EXPECT_EQ(LSCopyItemInfoForURL(nullptr, kLSRequestAllInfo, &info), paramErr);
    EXPECT_EQ(info.flags, 0xDEADu) << "a refused call leaves the record alone";
    FSRef none{};
    EXPECT_EQ(LSCopyItemInfoForRef(&none, kLSRequestAllInfo, &info), errFSBadFSRef);
    EXPECT_EQ(LSCopyItemInfoForRef(nullptr, kLSRequestAllInfo, &info), paramErr);
    EXPECT_EQ(info.flags, 0xDEADu);
}

}  // namespace
