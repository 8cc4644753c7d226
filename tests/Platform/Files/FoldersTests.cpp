#include <unistd.h>

#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
#include "Support/Platform/Files/FileTestSupport.h"
#include "Support/ScopedEnvironment.h"

namespace {

using namespace files_test;

OSErr findFolder(OSType type, Boolean create, FSRef& out, FSVolumeRefNum volume = kUserDomain) {
    return FSFindFolder(volume, type, create, &out);
}

FSVolumeRefNum volumeOf(const FSRef& ref) {
    FSCatalogInfo info{};
    EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoVolume, &info, nullptr, nullptr, nullptr), noErr);
    return info.volume;
}

TEST(FSFindFolder, UserFoldersLieInTheHomeFolder) {
    struct Case {
        const char* label;
        OSType type;
        const char* below;
    } cases[] = {
        {"home", kCurrentUserFolderType, ""},
        {"documents", kDocumentsFolderType, "Documents"},
        {"preferences", kPreferencesFolderType, "Library/Preferences"},
        {"caches", kCachedDataFolderType, "Library/Caches"},
        {"application support", kApplicationSupportFolderType, "Library/Application Support"},
    };
    for (const Case& c : cases) {
        FSRef found = sentinel<FSRef>();
        ASSERT_EQ(findFolder(c.type, kCreateFolder, found), noErr) << c.label;
        fs::path expected = fs::canonical(home());
        if (*c.below) expected /= c.below;
        EXPECT_EQ(pathOf(found), expected.string()) << c.label;
        EXPECT_TRUE(fs::is_directory(expected)) << c.label;
    }
}

TEST(FSFindFolder, MissingFolderIsMadeOnlyWhenAsked) {
    FSRef found = sentinel<FSRef>();
    EXPECT_EQ(findFolder(kPreferencesFolderType, kDontCreateFolder, found), fnfErr);
    EXPECT_TRUE(untouched(found));
    EXPECT_FALSE(fs::exists(home() / "Library"));
    ASSERT_EQ(findFolder(kPreferencesFolderType, kCreateFolder, found), noErr);
    EXPECT_EQ(statOf(home() / "Library").st_mode & 0777, 0700u) << "Library is private";
    EXPECT_EQ(statOf(home() / "Library" / "Preferences").st_mode & 0777, 0700u);
    FSRef again;
    ASSERT_EQ(findFolder(kPreferencesFolderType, kDontCreateFolder, again), noErr);
    EXPECT_TRUE(sameObject(found, again));
}

TEST(FSFindFolder, DocumentsFollowTheXDGSettings) {
    ScopedEnvironment environment{"XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"};
    fs::create_directories(home() / ".config");
    writeFile(home() / ".config" / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
    FSRef found;
    ASSERT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found), noErr);
    EXPECT_EQ(pathOf(found), (fs::canonical(home()) / "書類").string());

    fs::create_directories(home() / "elsewhere");
    writeFile(home() / "elsewhere" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    environment.set("XDG_CONFIG_HOME", (home() / "elsewhere").string());
    ASSERT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found), noErr);
    EXPECT_EQ(pathOf(found), (fs::canonical(home()) / "Papers").string());

    environment.set("XDG_DOCUMENTS_DIR", (home() / "Direct").string());
    ASSERT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found), noErr);
    EXPECT_EQ(pathOf(found), (fs::canonical(home()) / "Direct").string());
}

TEST(FSFindFolder, UnusableUserDirsEntriesFallBackToDocuments) {
    fs::create_directories(home() / ".config");
    writeFile(home() / ".config" / "user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=relative/path\nXDG_DOCUMENTS_DIR=\"~/Docs\"\n");
    FSRef found;
    ASSERT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found), noErr);
    EXPECT_EQ(pathOf(found), (fs::canonical(home()) / "Documents").string());
}

TEST(FSFindFolder, UserDirsThatIsAFifoFallsBackToDocumentsWithoutWaiting) {
    UnansweredFifo fifo(home() / ".config" / "user-dirs.dirs");
    FSRef found;
    OSErr status = 1;
    EXPECT_TRUE(fifo.returnsPromptly([&] {
        status = findFolder(kDocumentsFolderType, kCreateFolder, found);
    })) << "opening the FIFO waited for a writer";
    ASSERT_EQ(status, noErr);
    EXPECT_EQ(pathOf(found), (fs::canonical(home()) / "Documents").string());
}

TEST(FSFindFolder, FileWhereAFolderBelongsIsNoFolder) {
    writeFile(home() / "Documents", "a file");
    FSRef found = sentinel<FSRef>();
    EXPECT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found), errFSNotAFolder);
    EXPECT_TRUE(untouched(found));
}

TEST(FSFindFolder, TemporaryFolderIsPrivateAndOnTheVolumeAsked) {
    writeFile(home() / "target", "x");
    FSRef target = refTo(home() / "target");
    FSVolumeRefNum volume = volumeOf(target);
    FSRef temporary;
    ASSERT_EQ(findFolder(kTemporaryFolderType, kCreateFolder, temporary, volume), noErr);
    fs::path folder = pathOf(temporary);
    EXPECT_EQ(volumeOf(temporary), volume);
    EXPECT_EQ(statOf(folder).st_dev, statOf(home() / "target").st_dev);
    EXPECT_EQ(statOf(folder).st_mode & 0777, 0700u);
    EXPECT_EQ(statOf(folder).st_uid, geteuid());

    FSRef fromDomain;
    ASSERT_EQ(findFolder(kTemporaryFolderType, kCreateFolder, fromDomain, kOnSystemDisk), noErr);
}

TEST(FSFindFolder, TemporaryFolderOthersCouldChangeIsRefused) {
    fs::create_directories(home() / "Library" / "Caches" / "TemporaryItems");
    fs::permissions(home() / "Library" / "Caches" / "TemporaryItems", fs::perms::all);
    FSRef found = sentinel<FSRef>();
    EXPECT_EQ(findFolder(kTemporaryFolderType, kCreateFolder, found), afpAccessDenied);
    EXPECT_TRUE(untouched(found));
}

TEST(FSFindFolder, RefusesUnknownTypesVolumesAndNoOutput) {
    FSRef found = sentinel<FSRef>();
    EXPECT_EQ(findFolder('zzzz', kCreateFolder, found), fnfErr);
    EXPECT_EQ(findFolder(kDocumentsFolderType, kCreateFolder, found, -7), nsvErr);
    EXPECT_TRUE(untouched(found));
    EXPECT_EQ(FSFindFolder(kUserDomain, kCurrentUserFolderType, false, nullptr), paramErr);
}

}  // namespace
