// Each process's own temporary folder, and what becomes of those that processes leave
// behind when they end without cleaning up.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

// This process's temporary folder on the home folder's volume, made if missing; empty when
// there is none.
std::string findTemporaryFolder() {
    FSRef found;
    if (FSFindFolder(kUserDomain, kTemporaryFolderType, kCreateFolder, &found) != noErr) return {};
    return pathOf(found);
}

// Another process that puts a file in its temporary folder and then ends, or waits until
// released, or ends leaving a child of its own that waits until released.
class OtherProcess {
public:
    enum class Ends { AtOnce, WhenReleased, LeavingAWaitingChild };

    explicit OtherProcess(Ends ends) {
        int report[2];
        int release[2];
        if (pipe(report) != 0 || pipe(release) != 0) ADD_FAILURE() << "no pipes";
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            close(release[1]);
            run(ends, report[1], release[0]);
        }
        close(report[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 0;
        while (read(report[0], &byte, 1) == 1 && byte != '\n') folder_ += byte;
        close(report[0]);
        if (ends != Ends::WhenReleased) waitpid(pid_, nullptr, 0);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    ~OtherProcess() { releaseAndWait(); }

    const fs::path& folder() const { return folder_; }

    // Lets the waiting process end; the one left by an ended process cannot be waited for.
    void releaseAndWait() {
        if (release_ < 0) return;
        close(release_);
        release_ = -1;
        waitpid(pid_, nullptr, 0);
    }

private:
    [[noreturn]] static void run(Ends ends, int report, int release) {
        std::string folder = findTemporaryFolder();
        writeFile(fs::path(folder) / "12345", "unfinished");
        if (ends == Ends::LeavingAWaitingChild && fork() != 0) _exit(0);
        folder += '\n';
        if (write(report, folder.data(), folder.size()) < 0) _exit(1);
        char byte;
        if (ends != Ends::AtOnce)
            while (read(release, &byte, 1) > 0) continue;
        _exit(0);
    }

    pid_t pid_ = -1;
    int release_ = -1;
    fs::path folder_;
};

TEST(TemporaryFolder, FoldersOfEndedProcessesGoWhenTheFolderIsNextFound) {
    OtherProcess running(OtherProcess::Ends::WhenReleased);
    OtherProcess ended(OtherProcess::Ends::AtOnce);
    ASSERT_TRUE(fs::exists(ended.folder() / "12345"));
    fs::path shared = ended.folder().parent_path();
    writeFile(shared / "4242", "a loose file whose writer is unknown");

    fs::path own = findTemporaryFolder();
    EXPECT_NE(own, running.folder()) << "each process has a folder of its own";
    EXPECT_EQ(own.parent_path(), shared);
    EXPECT_FALSE(fs::exists(ended.folder())) << "the ended process's folder is still there";
    EXPECT_TRUE(fs::exists(running.folder() / "12345")) << "a running process lost its file";
    EXPECT_TRUE(fs::exists(shared / "4242"));

    running.releaseAndWait();
    findTemporaryFolder();
    EXPECT_FALSE(fs::exists(running.folder()));
    EXPECT_TRUE(fs::exists(own));
}

TEST(TemporaryFolder, FolderStillHeldByAChildOfItsEndedProcessIsKept) {
    OtherProcess ended(OtherProcess::Ends::LeavingAWaitingChild);
    findTemporaryFolder();
    EXPECT_TRUE(fs::exists(ended.folder() / "12345"))
        << "the child may still be writing what its parent began";

    ended.releaseAndWait();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fs::exists(ended.folder()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        findTemporaryFolder();
    }
    EXPECT_FALSE(fs::exists(ended.folder())) << "once the child has ended too, the folder goes";
}

}  // namespace
