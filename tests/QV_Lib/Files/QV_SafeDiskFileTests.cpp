#include "QV_Lib/Files/QV_SafeDiskFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"
#include "Support/QV_Lib/Files/DiskFolder.h"
#include "Support/QV_Lib/Files/StringStreams.h"

namespace {

namespace fs = std::filesystem;

class QV_SafeDiskFileTest : public qvtest::DiskFolder {
protected:
    void SetUp() override {
        DiskFolder::SetUp();
        FSRef home;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(root.c_str()), &home, nullptr),
                  noErr);
        FSCatalogInfo info{};
        ASSERT_EQ(FSGetCatalogInfo(&home, kFSCatInfoVolume, &info, nullptr, nullptr, nullptr),
                  noErr);
        FSRef temporary;
        ASSERT_EQ(FSFindFolder(info.volume, kTemporaryFolderType, kCreateFolder, &temporary),
                  noErr);
        UInt8 where[2048];
        ASSERT_EQ(FSRefMakePath(&temporary, where, sizeof where), noErr);
        temporaryFolder = reinterpret_cast<const char*>(where);
    }

    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temporaryFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The files in every process's temporary folder, this one's among them.
    int filesOfAllWriters() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(temporaryFolder.parent_path()))
            count += entry.is_regular_file();
        return count;
    }

    // Forks a writer of `contents` to "memo" and kills it after `killAfter` (never when
    // negative); the writer's exit status.
    int runWriter(const std::string& contents, std::chrono::microseconds killAfter) {
        pid_t child = fork();
        if (child == 0) writeInChild(inFolder(root, "memo"), contents);
        if (killAfter.count() >= 0) {
            usleep(static_cast<useconds_t>(killAfter.count()));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // How long an unhurried writer of `contents` takes.
    std::chrono::microseconds timeWriter(const std::string& contents) {
        auto start = std::chrono::steady_clock::now();
        int status = runWriter(contents, std::chrono::microseconds(-1));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
        EXPECT_EQ(read(root / "memo"), contents);
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }

    // The writer replaces `target` with `contents` through a safe disk file and exits.
    [[noreturn]] static void writeInChild(const QV_Path& target, const std::string& contents) {
        try {
            QV_SafeDiskFile file;
            file.OpenForWrite(target, 'QVTX', 'TEXT');
            for (std::size_t at = 0; at < contents.size(); at += 4096)
                file.Write(contents.data() + at, 4096);
            file.Close();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }

    fs::path temporaryFolder;
};

TEST_F(QV_SafeDiskFileTest, MissingTargetAppearsOnlyAtCloseAndNoTemporaryFileRemains) {
    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 'QVTX', 'TEXT');
    std::string contents(10000, 'n');
    file.Write(contents.data(), static_cast<int>(contents.size()));
    file.Flush();
    EXPECT_FALSE(fs::exists(root / "memo")) << "a reader would take a part for the whole";
    EXPECT_EQ(temporaryFiles().size(), 1u);
    file.Close();
    EXPECT_EQ(read(root / "memo"), contents);
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(QV_SafeDiskFileTest, TargetMadeByAnotherWriterMeanwhileIsReplaced) {
    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 0, 0);
    file.Write("mine", 4);
    write(root / "memo", "theirs");
    file.Close();
    EXPECT_EQ(read(root / "memo"), "mine");
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(QV_SafeDiskFileTest, ExistingTargetChangesOnlyAtCloseAndNoTemporaryFileRemains) {
    write(root / "memo", "old contents");
    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 'QVTX', 'TEXT');
    std::string contents(10000, 'n');
    file.Write(contents.data(), static_cast<int>(contents.size()));
    file.Flush();
    EXPECT_EQ(read(root / "memo"), "old contents");
    EXPECT_EQ(temporaryFiles().size(), 1u);
    file.Close();
    EXPECT_EQ(read(root / "memo"), contents);
    EXPECT_TRUE(temporaryFiles().empty()) << "the old contents went with the temporary file";
}

TEST_F(QV_SafeDiskFileTest, TargetKeepsItsPermissionsThroughTheExchange) {
    write(root / "memo", "old");
    fs::permissions(root / "memo", fs::perms::owner_read | fs::perms::owner_write);
    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 0, 0);
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(read(root / "memo"), "new");
    EXPECT_EQ(fs::status(root / "memo").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(QV_SafeDiskFileTest, DestroyedWithoutCloseKeepsTheOldContentsAndCleansUp) {
    write(root / "memo", "old");
    {
        QV_SafeDiskFile file;
        file.OpenForWrite(inFolder(root, "memo"), 0, 0);
        file.Write("new", 3);
    }
    EXPECT_EQ(read(root / "memo"), "old");
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(QV_SafeDiskFileTest, FolderTargetIsRefused) {
    fs::create_directories(root / "folder");
    QV_SafeDiskFile file;
    EXPECT_EQ(thrownCode([&] { file.OpenForWrite(inFolder(root, "folder"), 0, 0); }), -2005);
    EXPECT_EQ(file.GetMode(), 0);
    EXPECT_TRUE(fs::is_directory(root / "folder"));
}

TEST_F(QV_SafeDiskFileTest, TakenTemporaryNamesAreSkippedUpToTwentyOneAttempts) {
    qvplat::ScopedVirtualClock stoppedClock;  // the seed stays where the test looked
    write(root / "memo", "old");
    UInt32 seed = TickCount();
    for (UInt32 tick = seed; tick < seed + 20; ++tick)
        write(temporaryFolder / std::to_string(tick), "");
    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 0, 0);
    EXPECT_TRUE(fs::exists(temporaryFolder / std::to_string(seed + 20)))
        << "the 21st attempt takes the seed plus 20";
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(read(root / "memo"), "new");

    write(root / "memo", "old");
    write(temporaryFolder / std::to_string(seed + 20), "");
    EXPECT_EQ(thrownCode([&] { file.OpenForWrite(inFolder(root, "memo"), 0, 0); }), -2005);
    EXPECT_EQ(file.GetMode(), 0);
    EXPECT_EQ(read(root / "memo"), "old");
    EXPECT_FALSE(fs::exists(temporaryFolder / std::to_string(seed + 21))) << "no 22nd attempt";
}

TEST_F(QV_SafeDiskFileTest, WriterKilledAtAnyMomentLeavesOldOrNewContentsWhole) {
    const std::string oldContents(1 << 20, 'o');
    const std::string newContents(1 << 20, 'n');
    write(root / "memo", oldContents);
    auto whole = timeWriter(newContents);
    ASSERT_TRUE(temporaryFiles().empty());

    int killedEarly = 0;
    int finished = 0;
    int killsLeavingTemporaries = 0;
    for (int step = 0; step <= 60; ++step) {
        write(root / "memo", oldContents);
        auto killAfter = whole * step / 50;
        runWriter(newContents, killAfter);
        std::string seen = read(root / "memo");
        ASSERT_TRUE(seen == oldContents || seen == newContents)
            << "killed after " << killAfter.count() << " us: the target holds " << seen.size()
            << " bytes of neither version";
        (seen == oldContents ? killedEarly : finished) += 1;
        int left = filesOfAllWriters();
        killsLeavingTemporaries += left > 0;
        // Each writer clears what the writers killed before it left.
        ASSERT_LE(left, 1) << "after " << step + 1 << " kills";
    }
    RecordProperty("kills_before_the_exchange", killedEarly);
    RecordProperty("kills_after_the_exchange", finished);
    // The kills must have landed on both sides of the exchange, and some before a temporary
    // file was gone, for the test to mean much.
    EXPECT_GT(killedEarly, 0);
    EXPECT_GT(finished, 0);
    EXPECT_GT(killsLeavingTemporaries, 0);

    QV_SafeDiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 0, 0);
    file.Write("last", 4);
    file.Close();
    EXPECT_EQ(filesOfAllWriters(), 0) << "the temporary files of killed writers remain";
}

TEST_F(QV_SafeDiskFileTest, FirstWriterKilledAtAnyMomentLeavesNoTargetOrAWholeOne) {
    const std::string contents(1 << 20, 'n');
    auto whole = timeWriter(contents);

    int killedEarly = 0;
    int finished = 0;
    for (int step = 0; step <= 40; ++step) {
        fs::remove(root / "memo");
        auto killAfter = whole * step / 30;
        runWriter(contents, killAfter);
        bool exists = fs::exists(root / "memo");
        ASSERT_TRUE(!exists || read(root / "memo") == contents)
            << "killed after " << killAfter.count() << " us: the target holds "
            << read(root / "memo").size() << " bytes";
        (exists ? finished : killedEarly) += 1;
    }
    RecordProperty("kills_before_the_target_appeared", killedEarly);
    RecordProperty("kills_after_the_target_appeared", finished);
    EXPECT_GT(killedEarly, 0);
    EXPECT_GT(finished, 0);
}

}  // namespace
