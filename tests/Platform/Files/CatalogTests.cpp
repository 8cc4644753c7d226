#include <sys/xattr.h>

#include <cerrno>

#include "Platform/Files/FinderInfo.h"
#include "Support/Platform/Files/FileTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

using namespace files_test;

FSCatalogInfo catalogOf(const FSRef& ref, FSCatalogInfoBitmap which) {
    FSCatalogInfo info{};
    EXPECT_EQ(FSGetCatalogInfo(&ref, which, &info, nullptr, nullptr, nullptr), noErr);
    return info;
}

TEST(FSGetCatalogInfo, GivesNameParentFlagsVolumeAndSizes) {
    fs::create_directory(home() / "Folder");
    writeFile(home() / "Folder" / "メモ.txt", "12345");
    FSRef file = refTo(home() / "Folder" / "メモ.txt");
    FSRef folder = refTo(home() / "Folder");

    FSCatalogInfo info = sentinel<FSCatalogInfo>();
    HFSUniStr255 name = sentinel<HFSUniStr255>();
    FSRef parent = sentinel<FSRef>();
    FSCatalogInfoBitmap which = kFSCatInfoNodeFlags | kFSCatInfoVolume | kFSCatInfoParentDirID |
                                kFSCatInfoNodeID | kFSCatInfoDataSizes;
    ASSERT_EQ(FSGetCatalogInfo(&file, which, &info, &name, nullptr, &parent), noErr);
    EXPECT_EQ(unicodeText(name), u"メモ.txt");
    EXPECT_TRUE(sameObject(parent, folder));
    EXPECT_EQ(info.nodeFlags & kFSNodeIsDirectoryMask, 0);
    EXPECT_EQ(info.dataLogicalSize, 5u);
    EXPECT_GE(info.dataPhysicalSize, info.dataLogicalSize);

    FSCatalogInfo folderInfo = catalogOf(folder, which);
    EXPECT_EQ(folderInfo.nodeFlags & kFSNodeIsDirectoryMask, kFSNodeIsDirectoryMask);
    EXPECT_EQ(info.parentDirID, folderInfo.nodeID) << "the file's parent is the folder's id";
    EXPECT_EQ(info.volume, folderInfo.volume);
    EXPECT_EQ(folderInfo.dataLogicalSize, 0u);
}

TEST(FSGetCatalogInfo, AsksOnlyForWhatTheBitmapNames) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    FSCatalogInfo info = sentinel<FSCatalogInfo>();
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
              noErr);
    FSCatalogInfo expected = sentinel<FSCatalogInfo>();
    EXPECT_EQ(info.volume, expected.volume);
    EXPECT_EQ(info.dataLogicalSize, expected.dataLogicalSize);
    EXPECT_EQ(0, std::memcmp(info.finderInfo, expected.finderInfo, 16));
}

TEST(FSGetCatalogInfo, FailureLeavesEveryOutputAsItWas) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    fs::remove(home() / "memo");
    FSCatalogInfo info = sentinel<FSCatalogInfo>();
    HFSUniStr255 name = sentinel<HFSUniStr255>();
    FSSpec spec = sentinel<FSSpec>();
    FSRef parent = sentinel<FSRef>();
    EXPECT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNodeFlags, &info, &name, &spec, &parent), fnfErr);
    EXPECT_TRUE(untouched(info) && untouched(name) && untouched(spec) && untouched(parent));

    FSRef folder = refTo(home());
    EXPECT_EQ(FSGetCatalogInfo(&folder, 0x00400000, &info, nullptr, nullptr, nullptr),
              errFSBadInfoBitmap);
    EXPECT_EQ(FSGetCatalogInfo(&folder, kFSCatInfoNodeFlags, nullptr, nullptr, nullptr, nullptr),
              paramErr);
    EXPECT_TRUE(untouched(info));
}

TEST(FSGetCatalogInfo, NameThatIsNotUTF8OnDiskIsABadName) {
    writeFile(home() / "\x83\x81\x83\x82", "x");  // Shift-JIS bytes used as a name
    FSRef file = refTo(home() / "\x83\x81\x83\x82");
    HFSUniStr255 name = sentinel<HFSUniStr255>();
    EXPECT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, &name, nullptr, nullptr), bdNamErr);
    EXPECT_TRUE(untouched(name));
}

TEST(FSGetCatalogInfo, RootHasNoNameAndNoParent) {
    FSRef root = refTo("/");
    FSRef parent = sentinel<FSRef>();
    HFSUniStr255 name = sentinel<HFSUniStr255>();
    FSCatalogInfo info{};
    ASSERT_EQ(FSGetCatalogInfo(&root, kFSCatInfoParentDirID, &info, &name, nullptr, &parent),
              noErr);
    EXPECT_EQ(name.length, 0);
    EXPECT_EQ(info.parentDirID, static_cast<UInt32>(fsRtParID));
    EXPECT_EQ(FSCompareFSRefs(&parent, &root), errFSBadFSRef) << "the root's parent is no ref";
}

// Finder information stored big-endian, field by field.
std::string storedFinderInfo(const fs::path& path) {
    char bytes[64];
    ssize_t length = getxattr(path.c_str(), qvplat::kFinderInfoAttribute, bytes, sizeof bytes);
    return length < 0 ? std::string() : std::string(bytes, static_cast<std::size_t>(length));
}

TEST(FSSetCatalogInfo, StoresTypeAndCreatorBigEndianInTheAttribute) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    FSCatalogInfo info{};
    auto* finder = reinterpret_cast<FileInfo*>(info.finderInfo);
    finder->fileType = 'TEXT';
    finder->fileCreator = 'QVfM';
    finder->finderFlags = 0x0400;
    finder->location = {.v = 10, .h = -2};
    ASSERT_EQ(FSSetCatalogInfo(&file, kFSCatInfoFinderInfo, &info), noErr);

    std::string expected("TEXTQVfM\x04\x00\x00\x0A\xFF\xFE\x00\x00", 16);
    expected += std::string(16, '\0');
    EXPECT_EQ(hex(storedFinderInfo(home() / "memo")), hex(expected));

    FSCatalogInfo read = catalogOf(file, kFSCatInfoFinderInfo);
    auto* readFinder = reinterpret_cast<const FileInfo*>(read.finderInfo);
    EXPECT_EQ(readFinder->fileType, static_cast<OSType>('TEXT'));
    EXPECT_EQ(readFinder->fileCreator, static_cast<OSType>('QVfM'));
    EXPECT_EQ(readFinder->location.h, -2);
}

TEST(FSSetCatalogInfo, FinderInfoAndExtendedInfoAreSetApart) {
    fs::create_directory(home() / "Folder");
    FSRef folder = refTo(home() / "Folder");
    FSCatalogInfo info{};
    reinterpret_cast<FolderInfo*>(info.finderInfo)->windowBounds = {1, 2, 300, 400};
    reinterpret_cast<ExtendedFolderInfo*>(info.extFinderInfo)->putAwayFolderID = 0x01020304;
    ASSERT_EQ(FSSetCatalogInfo(&folder, kFSCatInfoFinderInfo | kFSCatInfoFinderXInfo, &info),
              noErr);
    FSCatalogInfo change{};
    reinterpret_cast<FolderInfo*>(change.finderInfo)->finderFlags = 0x4000;
    ASSERT_EQ(FSSetCatalogInfo(&folder, kFSCatInfoFinderInfo, &change), noErr);

    FSCatalogInfo read = catalogOf(folder, kFSCatInfoFinderInfo | kFSCatInfoFinderXInfo);
    EXPECT_EQ(reinterpret_cast<const FolderInfo*>(read.finderInfo)->finderFlags, 0x4000);
    EXPECT_EQ(reinterpret_cast<const FolderInfo*>(read.finderInfo)->windowBounds.right, 0)
        << "the whole basic record was replaced";
    EXPECT_EQ(reinterpret_cast<const ExtendedFolderInfo*>(read.extFinderInfo)->putAwayFolderID,
              0x01020304)
        << "the extended record was kept";
    std::string stored = storedFinderInfo(home() / "Folder");
    ASSERT_EQ(stored.size(), 32u);
    EXPECT_EQ(hex(stored.substr(28, 4)), "01 02 03 04");
}

TEST(FSSetCatalogInfo, RefusesWhatCannotBeSet) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    FSCatalogInfo info{};
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoDataSizes, &info), errFSBadInfoBitmap);
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoFinderInfo, nullptr), paramErr);
    EXPECT_EQ(storedFinderInfo(home() / "memo"), "");
}

// A file system that keeps no extended attributes.
class WithoutAttributes : public testing::Test {
protected:
    void SetUp() override {
        saved_ = qvplat::attributeCalls();
        qvplat::attributeCalls() = {
            .get = [](const char*, const char*, void*, size_t) -> ssize_t {
                errno = ENOTSUP;
                return -1;
            },
            .set =
                [](const char*, const char*, const void*, size_t, int) {
                    errno = ENOTSUP;
                    return -1;
                },
        };
    }
    void TearDown() override { qvplat::attributeCalls() = saved_; }
    qvplat::AttributeCalls saved_{};
};

TEST_F(WithoutAttributes, FinderInfoReadsAsZerosAndWritesSucceedWithoutStoring) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    FSCatalogInfo info{};
    reinterpret_cast<FileInfo*>(info.finderInfo)->fileType = 'TEXT';
    EXPECT_EQ(FSSetCatalogInfo(&file, kFSCatInfoFinderInfo, &info), noErr);
    FSCatalogInfo read = sentinel<FSCatalogInfo>();
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoFinderInfo, &read, nullptr, nullptr, nullptr),
              noErr);
    EXPECT_EQ(hex(std::string(reinterpret_cast<char*>(read.finderInfo), 16)),
              hex(std::string(16, '\0')));
    EXPECT_EQ(createFile(refTo(home()), "typed"), noErr);
}

TEST(FinderInfo, OtherAttributeFailuresAreReported) {
    writeFile(home() / "memo", "x");
    FSRef file = refTo(home() / "memo");
    qvplat::AttributeCalls saved = qvplat::attributeCalls();
    qvplat::attributeCalls().set = [](const char*, const char*, const void*, size_t, int) {
        errno = ENOSPC;
        return -1;
    };
    FSCatalogInfo info{};
    OSErr status = FSSetCatalogInfo(&file, kFSCatInfoFinderInfo, &info);
    qvplat::attributeCalls() = saved;
    EXPECT_EQ(status, dskFulErr);
}

}  // namespace
