#include <sys/xattr.h>

#include "Platform/Files/FinderInfo.h"
#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

FSCatalogInfo typedAs(OSType type, OSType creator) {
    FSCatalogInfo info{};
    auto* finder = reinterpret_cast<FileInfo*>(info.finderInfo);
    finder->fileType = type;
    finder->fileCreator = creator;
    return info;
}

TEST(FSCreateFileUnicode, MakesAnEmptyFileWithItsTypeAndCreator) {
    FSRef folder = refTo(home());
    std::u16string name = utf16("新しいメモ.txt");
    FSCatalogInfo info = typedAs('TEXT', 'QVfM');
    FSRef made = sentinel<FSRef>();
    ASSERT_EQ(FSCreateFileUnicode(&folder, name.size(), units(name), kFSCatInfoFinderInfo, &info,
                                  &made, nullptr),
              noErr);
    EXPECT_EQ(pathOf(made), (fs::canonical(home()) / "新しいメモ.txt").string());
    EXPECT_EQ(fs::file_size(home() / "新しいメモ.txt"), 0u);
    char stored[32];
    ASSERT_EQ(getxattr((home() / "新しいメモ.txt").c_str(), qvplat::kFinderInfoAttribute, stored,
                       sizeof stored),
              32);
    EXPECT_EQ(std::string(stored, 8), "TEXTQVfM");
}

TEST(FSCreateFileUnicode, TakenNameIsADuplicateAndKeepsTheOldFile) {
    writeFile(home() / "memo", "keep");
    fs::create_directory(home() / "folder");
    FSRef folder = refTo(home());
    FSRef made = sentinel<FSRef>();
    EXPECT_EQ(createFile(folder, "memo", &made), dupFNErr);
    EXPECT_EQ(createFile(folder, "folder", &made), dupFNErr);
    EXPECT_TRUE(untouched(made));
    EXPECT_EQ(readFile(home() / "memo"), "keep");
}

TEST(FSCreateFileUnicode, RefusedRequestsLeaveNothingBehind) {
    FSRef folder = refTo(home());
    std::u16string name = u"memo";
    FSCatalogInfo info{};
    EXPECT_EQ(FSCreateFileUnicode(&folder, name.size(), units(name), kFSCatInfoDataSizes, &info,
                                  nullptr, nullptr),
              errFSBadInfoBitmap);
    EXPECT_EQ(FSCreateFileUnicode(&folder, name.size(), units(name), kFSCatInfoFinderInfo, nullptr,
                                  nullptr, nullptr),
              paramErr);
    std::u16string emoji = u"😀";
    FSSpec spec;
    EXPECT_EQ(FSCreateFileUnicode(&folder, emoji.size(), units(emoji), kFSCatInfoNone, nullptr,
                                  nullptr, &spec),
              bdNamErr)
        << "a specification needs a Mac Japanese name";
    EXPECT_TRUE(fs::is_empty(home()));
}

TEST(FSCreateDirectoryUnicode, GivesTheNewFolderItsIdAndReference) {
    FSRef parent = refTo(home());
    std::u16string name = utf16("フォルダ");
    FSRef made;
    UInt32 dirID = 0;
    FSSpec spec = sentinel<FSSpec>();
    ASSERT_EQ(FSCreateDirectoryUnicode(&parent, name.size(), units(name), kFSCatInfoNone, nullptr,
                                       &made, &spec, &dirID),
              noErr);
    EXPECT_TRUE(fs::is_directory(home() / "フォルダ"));
    FSCatalogInfo info{};
    ASSERT_EQ(FSGetCatalogInfo(&made, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(dirID, info.nodeID);
    EXPECT_EQ(createFile(made, "inside"), noErr) << "the new reference names a folder";
    EXPECT_EQ(FSCreateDirectoryUnicode(&parent, name.size(), units(name), kFSCatInfoNone, nullptr,
                                       nullptr, nullptr, nullptr),
              dupFNErr);
}

TEST(FSDeleteObject, DeletesFilesAndEmptyFoldersButNotFullOnes) {
    fs::create_directories(home() / "full" / "child");
    fs::create_directory(home() / "empty");
    writeFile(home() / "memo", "x");
    FSRef full = refTo(home() / "full");
    FSRef empty = refTo(home() / "empty");
    FSRef memo = refTo(home() / "memo");
    EXPECT_EQ(FSDeleteObject(&full), fBsyErr);
    EXPECT_TRUE(fs::exists(home() / "full" / "child"));
    EXPECT_EQ(FSDeleteObject(&empty), noErr);
    EXPECT_EQ(FSDeleteObject(&memo), noErr);
    EXPECT_FALSE(fs::exists(home() / "empty") || fs::exists(home() / "memo"));
    EXPECT_EQ(FSDeleteObject(&memo), fnfErr);
}

TEST(FSDeleteObject, FileWithAnOpenForkIsBusy) {
    writeFile(home() / "memo", "x");
    FSRef memo = refTo(home() / "memo");
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(&memo, 0, nullptr, fsRdPerm, &fork), noErr);
    EXPECT_EQ(FSDeleteObject(&memo), fBsyErr);
    FSCloseFork(fork);
    EXPECT_EQ(FSDeleteObject(&memo), noErr);
}

TEST(FSDeleteObject, DeletesALinkAndNotWhatItNames) {
    writeFile(home() / "target", "x");
    fs::create_symlink(home() / "target", home() / "alias");
    FSRef alias;
    ASSERT_EQ(makeRef(refTo(home()), "alias", alias), noErr);
    EXPECT_EQ(FSDeleteObject(&alias), noErr);
    EXPECT_TRUE(fs::exists(home() / "target"));
}

OSErr rename(const FSRef& ref, std::string_view utf8Name, FSRef* renamed) {
    std::u16string name = utf16(utf8Name);
    return FSRenameUnicode(&ref, name.size(), units(name), 0, renamed);
}

TEST(FSRenameUnicode, RenamesInPlaceAndTheReferenceFollows) {
    writeFile(home() / "memo.txt", "x");
    FSRef memo = refTo(home() / "memo.txt");
    FSRef renamed = sentinel<FSRef>();
    ASSERT_EQ(rename(memo, "メモ.txt", &renamed), noErr);
    EXPECT_TRUE(fs::exists(home() / "メモ.txt"));
    EXPECT_FALSE(fs::exists(home() / "memo.txt"));
    EXPECT_TRUE(sameObject(renamed, memo));
    EXPECT_EQ(pathOf(memo), (fs::canonical(home()) / "メモ.txt").string());
    EXPECT_EQ(rename(memo, "メモ.txt", nullptr), noErr) << "the same name changes nothing";
}

TEST(FSRenameUnicode, TakenNameIsADuplicateAndBothObjectsStay) {
    writeFile(home() / "a", "first");
    writeFile(home() / "b", "second");
    FSRef a = refTo(home() / "a");
    FSRef renamed = sentinel<FSRef>();
    EXPECT_EQ(rename(a, "b", &renamed), dupFNErr);
    EXPECT_TRUE(untouched(renamed));
    EXPECT_EQ(readFile(home() / "a"), "first");
    EXPECT_EQ(readFile(home() / "b"), "second");
    EXPECT_EQ(rename(a, "c/d", nullptr), bdNamErr);
    EXPECT_EQ(rename(a, "", nullptr), errFSMissingName);
}

TEST(FSRenameUnicode, ReferencesInsideARenamedFolderFollowIt) {
    fs::create_directories(home() / "old" / "inner");
    writeFile(home() / "old" / "inner" / "memo", "x");
    FSRef folder = refTo(home() / "old");
    FSRef memo = refTo(home() / "old" / "inner" / "memo");
    writeFile(home() / "older", "a sibling whose name begins the same");
    FSRef sibling = refTo(home() / "older");
    ASSERT_EQ(rename(folder, "new", nullptr), noErr);
    EXPECT_EQ(pathOf(memo), (fs::canonical(home()) / "new" / "inner" / "memo").string());
    EXPECT_EQ(pathOf(sibling), (fs::canonical(home()) / "older").string());
}

OSErr move(const FSRef& ref, const FSRef& folder, const char* utf8Name, FSRef* moved,
           OptionBits options = kFSFileOperationDefaultOptions) {
    CFStringRef name =
        utf8Name ? CFStringCreateWithCString(nullptr, utf8Name, kCFStringEncodingUTF8) : nullptr;
    OSErr status = FSMoveObjectSync(&ref, &folder, name, moved, options);
    if (name) CFRelease(name);
    return status;
}

TEST(FSMoveObjectSync, MovesIntoAnotherFolderUnderANewNameAndTheReferenceFollows) {
    fs::create_directories(home() / "from");
    fs::create_directories(home() / "to");
    writeFile(home() / "from" / "12345", "contents");
    FSRef file = refTo(home() / "from" / "12345");
    FSRef moved = sentinel<FSRef>();
    ASSERT_EQ(move(file, refTo(home() / "to"), "メモ.txt", &moved), noErr);
    EXPECT_FALSE(fs::exists(home() / "from" / "12345"));
    EXPECT_EQ(readFile(home() / "to" / "メモ.txt"), "contents");
    EXPECT_TRUE(sameObject(moved, file));
    EXPECT_EQ(pathOf(file), (fs::canonical(home()) / "to" / "メモ.txt").string());

    ASSERT_EQ(move(file, refTo(home() / "from"), nullptr, nullptr,
                   kFSFileOperationDoNotMoveAcrossVolumes),
              noErr)
        << "without a name the object keeps its own";
    EXPECT_EQ(readFile(home() / "from" / "メモ.txt"), "contents");
}

TEST(FSMoveObjectSync, NeverReplacesWhatHasTheName) {
    fs::create_directories(home() / "to");
    writeFile(home() / "new", "new");
    writeFile(home() / "to" / "memo", "old");
    FSRef moved = sentinel<FSRef>();
    EXPECT_EQ(move(refTo(home() / "new"), refTo(home() / "to"), "memo", &moved), dupFNErr);
    EXPECT_TRUE(untouched(moved));
    EXPECT_EQ(readFile(home() / "new"), "new");
    EXPECT_EQ(readFile(home() / "to" / "memo"), "old");
}

TEST(FSMoveObjectSync, RefusesBadNamesNonFoldersAndUnknownOptions) {
    writeFile(home() / "file", "x");
    writeFile(home() / "other", "y");
    FSRef file = refTo(home() / "file");
    FSRef folder = refTo(home());
    EXPECT_EQ(move(file, folder, "a/b", nullptr), bdNamErr);
    EXPECT_EQ(move(file, folder, "..", nullptr), bdNamErr);
    EXPECT_EQ(move(file, refTo(home() / "other"), "z", nullptr), dirNFErr);
    EXPECT_EQ(move(file, folder, "z", nullptr, 0x01), paramErr)
        << "replacing what has the name is left out";
    EXPECT_EQ(readFile(home() / "file"), "x");
}

TEST(FSMoveObjectSync, StaysOnItsVolume) {
    fs::path elsewhere = "/dev/shm";
    if (!fs::is_directory(elsewhere) || statOf(elsewhere).st_dev == statOf(home()).st_dev)
        GTEST_SKIP() << "no second file system to move to";
    writeFile(home() / "file", "x");
    EXPECT_EQ(move(refTo(home() / "file"), refTo(elsewhere), "qv-move-test", nullptr), diffVolErr);
    EXPECT_TRUE(fs::exists(home() / "file"));
    EXPECT_FALSE(fs::exists(elsewhere / "qv-move-test"));
}

}  // namespace
