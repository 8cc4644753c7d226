#include <cerrno>

#include "Platform/Files/Exchange.h"
#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

class FSExchangeObjectsTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile(home() / "target", "old contents");
        writeFile(home() / "new", "new contents");
        fs::permissions(home() / "target", fs::perms(0640));
        fs::permissions(home() / "new", fs::perms(0600));
        target_ = refTo(home() / "target");
        source_ = refTo(home() / "new");
    }
    FSRef target_{};
    FSRef source_{};
};

TEST_F(FSExchangeObjectsTest, SwapsTheContentsAndTheTargetKeepsItsMode) {
    ino_t targetInode = statOf(home() / "target").st_ino;
    ino_t sourceInode = statOf(home() / "new").st_ino;
    ASSERT_EQ(FSExchangeObjects(&source_, &target_), noErr);
    EXPECT_EQ(readFile(home() / "target"), "new contents");
    EXPECT_EQ(readFile(home() / "new"), "old contents");
    EXPECT_EQ(statOf(home() / "target").st_ino, sourceInode) << "exchanged, not copied";
    EXPECT_EQ(statOf(home() / "new").st_ino, targetInode);
    EXPECT_EQ(statOf(home() / "target").st_mode & 0777, 0640u);
    EXPECT_EQ(statOf(home() / "new").st_mode & 0777, 0600u);
}

TEST_F(FSExchangeObjectsTest, EitherOrderKeepsEachPlacesMode) {
    ASSERT_EQ(FSExchangeObjects(&target_, &source_), noErr);
    EXPECT_EQ(readFile(home() / "target"), "new contents");
    EXPECT_EQ(statOf(home() / "target").st_mode & 0777, 0640u);
    EXPECT_EQ(statOf(home() / "new").st_mode & 0777, 0600u);
}

TEST_F(FSExchangeObjectsTest, EachReferenceKeepsNamingItsPlace) {
    ASSERT_EQ(FSExchangeObjects(&source_, &target_), noErr);
    EXPECT_EQ(pathOf(target_), (fs::canonical(home()) / "target").string());
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(&target_, 0, nullptr, fsRdPerm, &fork), noErr);
    char buffer[32] = {};
    ByteCount actual = 0;
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, sizeof buffer, buffer, &actual), eofErr);
    EXPECT_STREQ(buffer, "new contents");
    FSCloseFork(fork);
    EXPECT_FALSE(sameObject(source_, target_));
    EXPECT_TRUE(sameObject(target_, refTo(home() / "target")));
    ASSERT_EQ(FSDeleteObject(&source_), noErr) << "the old contents go with the source";
    EXPECT_EQ(readFile(home() / "target"), "new contents");
}

TEST_F(FSExchangeObjectsTest, WorksAcrossFoldersOfOneVolume) {
    fs::create_directory(home() / "temp");
    writeFile(home() / "temp" / "123", "from the temporary folder");
    FSRef temporary = refTo(home() / "temp" / "123");
    ASSERT_EQ(FSExchangeObjects(&temporary, &target_), noErr);
    EXPECT_EQ(readFile(home() / "target"), "from the temporary folder");
    EXPECT_EQ(readFile(home() / "temp" / "123"), "old contents");
}

TEST_F(FSExchangeObjectsTest, RefusesFoldersOpenForksAndMissingFiles) {
    fs::create_directory(home() / "folder");
    FSRef folder = refTo(home() / "folder");
    EXPECT_EQ(FSExchangeObjects(&folder, &target_), notAFileErr);
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(&target_, 0, nullptr, fsRdPerm, &fork), noErr);
    EXPECT_EQ(FSExchangeObjects(&source_, &target_), fBsyErr);
    FSCloseFork(fork);
    fs::remove(home() / "new");
    EXPECT_EQ(FSExchangeObjects(&source_, &target_), fnfErr);
    EXPECT_EQ(readFile(home() / "target"), "old contents");
    EXPECT_EQ(statOf(home() / "target").st_mode & 0777, 0640u);
}

TEST_F(FSExchangeObjectsTest, AFileWithItselfChangesNothing) {
    EXPECT_EQ(FSExchangeObjects(&target_, &target_), noErr);
    EXPECT_EQ(readFile(home() / "target"), "old contents");
}

// The safe replacement of a file as the framework makes it: a new file in the temporary
// folder of the target's volume, written, exchanged with the target and deleted.
TEST_F(FSExchangeObjectsTest, SafeReplacementThroughTheTemporaryFolder) {
    FSCatalogInfo target{};
    ASSERT_EQ(FSGetCatalogInfo(&target_, kFSCatInfoVolume, &target, nullptr, nullptr, nullptr),
              noErr);
    FSRef temporaryFolder;
    ASSERT_EQ(FSFindFolder(target.volume, kTemporaryFolderType, kCreateFolder, &temporaryFolder),
              noErr);
    FSCatalogInfo typed{};
    reinterpret_cast<FileInfo*>(typed.finderInfo)->fileType = 'TEXT';
    reinterpret_cast<FileInfo*>(typed.finderInfo)->fileCreator = 'QVfM';
    std::u16string name = u"4242";
    FSRef temporary;
    ASSERT_EQ(FSCreateFileUnicode(&temporaryFolder, name.size(), units(name), kFSCatInfoFinderInfo,
                                  &typed, &temporary, nullptr),
              noErr);
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(&temporary, 0, nullptr, fsWrPerm, &fork), noErr);
    ASSERT_EQ(FSWriteFork(fork, fsFromStart, 0, 8, "replaced", nullptr), noErr);
    ASSERT_EQ(FSCloseFork(fork), noErr);

    ASSERT_EQ(FSExchangeObjects(&temporary, &target_), noErr);
    ASSERT_EQ(FSDeleteObject(&temporary), noErr);
    EXPECT_EQ(readFile(home() / "target"), "replaced");
    EXPECT_EQ(statOf(home() / "target").st_mode & 0777, 0640u);
    FSCatalogInfo after{};
    ASSERT_EQ(FSGetCatalogInfo(&target_, kFSCatInfoFinderInfo, &after, nullptr, nullptr, nullptr),
              noErr);
    EXPECT_EQ(reinterpret_cast<const FileInfo*>(after.finderInfo)->fileType,
              static_cast<OSType>('TEXT'));
    EXPECT_TRUE(fs::is_empty(pathOf(temporaryFolder))) << "no temporary file remains";
}

// A file system without an atomic exchange.
class WithoutExchange : public FSExchangeObjectsTest {
protected:
    void SetUp() override {
        FSExchangeObjectsTest::SetUp();
        saved_ = qvplat::exchangeCall();
        qvplat::exchangeCall() = [](const char*, const char*) {
            errno = EINVAL;
            return -1;
        };
    }
    void TearDown() override { qvplat::exchangeCall() = saved_; }
    qvplat::ExchangeCall saved_ = nullptr;
};

TEST_F(WithoutExchange, RenamesTheSourceOverTheTargetAtomically) {
    ino_t sourceInode = statOf(home() / "new").st_ino;
    ASSERT_EQ(FSExchangeObjects(&source_, &target_), noErr);
    EXPECT_EQ(readFile(home() / "target"), "new contents");
    EXPECT_EQ(statOf(home() / "target").st_ino, sourceInode);
    EXPECT_EQ(statOf(home() / "target").st_mode & 0777, 0640u);
    EXPECT_FALSE(fs::exists(home() / "new"));
    EXPECT_EQ(pathOf(target_), (fs::canonical(home()) / "target").string())
        << "the target's reference names the new contents";
    EXPECT_EQ(FSDeleteObject(&source_), fnfErr) << "the source is gone; deleting it fails quietly";
}

TEST_F(WithoutExchange, OtherFailuresAreReported) {
    qvplat::exchangeCall() = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(FSExchangeObjects(&source_, &target_), ioErr);
    EXPECT_EQ(readFile(home() / "target"), "old contents");
}

}  // namespace
