#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

class ForkTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile(home() / "data", "0123456789");
        file_ = refTo(home() / "data");
    }
    void TearDown() override {
        for (FSIORefNum fork : opened_) FSCloseFork(fork);
    }
    FSIORefNum open(SInt8 permission) {
        FSIORefNum fork = 0;
        EXPECT_EQ(FSOpenFork(&file_, 0, nullptr, permission, &fork), noErr);
        opened_.push_back(fork);
        return fork;
    }
    OSErr openStatus(SInt8 permission) {
        FSIORefNum fork = sentinel<FSIORefNum>();
        OSErr status = FSOpenFork(&file_, 0, nullptr, permission, &fork);
        if (status == noErr) {
            opened_.push_back(fork);
        } else {
            EXPECT_TRUE(untouched(fork)) << "a refused open hands out no fork";
        }
        return status;
    }
    FSRef file_{};
    std::vector<FSIORefNum> opened_;
};

TEST(FSGetDataForkName, IsTheEmptyName) {
    HFSUniStr255 name = sentinel<HFSUniStr255>();
    ASSERT_EQ(FSGetDataForkName(&name), noErr);
    EXPECT_EQ(name.length, 0);
}

TEST_F(ForkTest, ReadsFromEachPositioningMode) {
    FSIORefNum fork = open(fsRdPerm);
    struct Case {
        const char* label;
        UInt16 mode;
        SInt64 offset;
        ByteCount count;
        const char* expected;
        SInt64 markAfter;
    } cases[] = {
        {"from the start", fsFromStart, 2, 3, "234", 5},
        {"at the mark, offset ignored", fsAtMark, 99, 2, "56", 7},
        {"from the mark", fsFromMark, -7, 1, "0", 1},
        {"from the end", fsFromLEOF, -2, 2, "89", 10},
        {"cache hints in the high bits", fsFromStart | 0x20, 4, 1, "4", 5},
    };
    for (const Case& c : cases) {
        char buffer[16] = {};
        ByteCount actual = 0;
        EXPECT_EQ(FSReadFork(fork, c.mode, c.offset, c.count, buffer, &actual), noErr) << c.label;
        EXPECT_STREQ(buffer, c.expected) << c.label;
        EXPECT_EQ(actual, c.count) << c.label;
        SInt64 mark = -1;
        FSGetForkPosition(fork, &mark);
        EXPECT_EQ(mark, c.markAfter) << c.label;
    }
}

TEST_F(ForkTest, ReadingPastTheEndIsEndOfFileWithTheBytesThatWereThere) {
    FSIORefNum fork = open(fsRdPerm);
    char buffer[16] = {};
    ByteCount actual = sentinel<ByteCount>();
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 7, 10, buffer, &actual), eofErr);
    EXPECT_EQ(actual, 3u);
    EXPECT_STREQ(buffer, "789");
    SInt64 mark = -1;
    FSGetForkPosition(fork, &mark);
    EXPECT_EQ(mark, 10);
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 1, buffer, &actual), eofErr);
    EXPECT_EQ(actual, 0u);
}

TEST_F(ForkTest, PositionsBeforeTheStartOrPastTheEndAreRefused) {
    FSIORefNum fork = open(fsRdPerm);
    char buffer[4];
    ByteCount actual = sentinel<ByteCount>();
    EXPECT_EQ(FSReadFork(fork, fsFromStart, -1, 1, buffer, &actual), posErr);
    EXPECT_EQ(actual, 0u);
    ASSERT_EQ(FSSetForkPosition(fork, fsFromStart, 4), noErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromMark, -5), posErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromLEOF, 1), eofErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromStart, 10), noErr) << "the end itself is a position";
    SInt64 mark = -1;
    FSGetForkPosition(fork, &mark);
    EXPECT_EQ(mark, 10);
}

TEST_F(ForkTest, WritesReplaceAndExtendTheContents) {
    FSIORefNum fork = open(fsRdWrPerm);
    ByteCount actual = 0;
    ASSERT_EQ(FSWriteFork(fork, fsFromStart, 8, 4, "abcd", &actual), noErr);
    EXPECT_EQ(actual, 4u);
    ASSERT_EQ(FSWriteFork(fork, fsAtMark, 0, 1, "!", nullptr), noErr);
    SInt64 size = 0;
    ASSERT_EQ(FSGetForkSize(fork, &size), noErr);
    EXPECT_EQ(size, 13);
    ASSERT_EQ(FSFlushFork(fork), noErr);
    EXPECT_EQ(readFile(home() / "data"), "01234567abcd!");
}

TEST_F(ForkTest, SetForkSizeCutsTheFileAndPullsTheMarkBack) {
    FSIORefNum fork = open(fsWrPerm);
    ASSERT_EQ(FSSetForkPosition(fork, fsFromStart, 8), noErr);
    ASSERT_EQ(FSSetForkSize(fork, fsFromStart, 3), noErr);
    SInt64 mark = -1;
    FSGetForkPosition(fork, &mark);
    EXPECT_EQ(mark, 3);
    EXPECT_EQ(readFile(home() / "data"), "012");
    ASSERT_EQ(FSSetForkSize(fork, fsFromLEOF, 2), noErr);
    EXPECT_EQ(fs::file_size(home() / "data"), 5u);
    EXPECT_EQ(FSSetForkSize(fork, fsFromStart, -1), posErr);
}

TEST_F(ForkTest, AccessIsCheckedAgainstThePermissionOpened) {
    FSIORefNum reader = open(fsRdPerm);
    char buffer[4];
    EXPECT_EQ(FSWriteFork(reader, fsFromStart, 0, 1, "x", nullptr), wrPermErr);
    EXPECT_EQ(FSSetForkSize(reader, fsFromStart, 0), wrPermErr);
    FSCloseFork(reader);
    opened_.clear();
    FSIORefNum writer = open(fsWrPerm);
    EXPECT_EQ(FSReadFork(writer, fsFromStart, 0, 1, buffer, nullptr), afpAccessDenied);
    EXPECT_EQ(readFile(home() / "data"), "0123456789");
}

TEST_F(ForkTest, OnlyOneWriterUnlessEveryWriterShares) {
    open(fsWrPerm);
    EXPECT_EQ(openStatus(fsWrPerm), opWrErr);
    EXPECT_EQ(openStatus(fsRdWrPerm), opWrErr);
    EXPECT_EQ(openStatus(fsRdWrShPerm), opWrErr);
    EXPECT_EQ(openStatus(fsRdPerm), noErr) << "readers are always welcome";
    EXPECT_EQ(openStatus(fsCurPerm), noErr) << "the current permission settles for reading";
    EXPECT_EQ(FSWriteFork(opened_.back(), fsFromStart, 0, 1, "x", nullptr), wrPermErr);
}

TEST_F(ForkTest, SharedWritersMayOpenTogether) {
    open(fsRdWrShPerm);
    EXPECT_EQ(openStatus(fsRdWrShPerm), noErr);
    EXPECT_EQ(openStatus(fsWrPerm), opWrErr);
}

TEST_F(ForkTest, RefusedOpens) {
    fs::create_directory(home() / "folder");
    fs::create_symlink(home() / "data", home() / "alias");
    FSRef folder = refTo(home() / "folder");
    FSRef alias;
    ASSERT_EQ(makeRef(refTo(home()), "alias", alias), noErr);
    const UniChar kResourceFork[] = {'R', 'E', 'S', 'O', 'U', 'R', 'C',
                                     'E', '_', 'F', 'O', 'R', 'K'};
    FSIORefNum fork = sentinel<FSIORefNum>();
    EXPECT_EQ(FSOpenFork(&folder, 0, nullptr, fsRdPerm, &fork), notAFileErr);
    EXPECT_EQ(FSOpenFork(&alias, 0, nullptr, fsRdPerm, &fork), notAFileErr);
    EXPECT_EQ(FSOpenFork(&file_, std::size(kResourceFork), kResourceFork, fsRdPerm, &fork),
              errFSForkNotFound);
    EXPECT_EQ(FSOpenFork(&file_, 0, nullptr, 0x40, &fork), paramErr);
    EXPECT_EQ(FSOpenFork(&file_, 0, nullptr, fsRdPerm, nullptr), paramErr);
    EXPECT_TRUE(untouched(fork));
}

TEST_F(ForkTest, ClosedAndUnknownForksAreBadReferenceNumbers) {
    FSIORefNum fork = open(fsRdPerm);
    ASSERT_EQ(FSCloseFork(fork), noErr);
    opened_.clear();
    SInt64 value = 0;
    char buffer[1];
    EXPECT_EQ(FSCloseFork(fork), rfNumErr);
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, buffer, nullptr), rfNumErr);
    EXPECT_EQ(FSGetForkSize(fork, &value), rfNumErr);
    EXPECT_EQ(FSGetForkPosition(-3, &value), rfNumErr);
    EXPECT_EQ(FSFlushFork(0), rfNumErr);
}

TEST_F(ForkTest, ReopeningGivesANewNumber) {
    FSIORefNum first = open(fsRdPerm);
    FSCloseFork(first);
    opened_.clear();
    FSIORefNum second = open(fsRdPerm);
    EXPECT_NE(first, second) << "a stale number must not reach the new fork";
}

TEST_F(ForkTest, OpenForkShowsInTheNodeFlags) {
    FSCatalogInfo info{};
    ASSERT_EQ(FSGetCatalogInfo(&file_, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
              noErr);
    EXPECT_EQ(info.nodeFlags & kFSNodeDataOpenMask, 0);
    open(fsRdPerm);
    ASSERT_EQ(FSGetCatalogInfo(&file_, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
              noErr);
    EXPECT_EQ(info.nodeFlags & kFSNodeDataOpenMask, kFSNodeDataOpenMask);
}

}  // namespace
