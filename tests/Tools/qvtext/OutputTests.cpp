// Where -o writes, as a user meets it: a file replaced whole with its mode kept, a link kept
// and its file replaced, a FIFO or device written straight into, and no temporary left
// behind when the program is interrupted.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Support/Tools/qvtext/ProcessRun.h"

namespace qvtext {
namespace {

using program::readFile;
using program::runQvtext;
using program::writeFile;

class OutputTarget : public testing::Test {
protected:
    std::string home_ = std::getenv("HOME");
    std::string path(const std::string& name) const { return home_ + "/" + name; }
    program::ProcessResult convert(const std::string& target) {
        writeFile(path("in.txt"), "日本\n");
        return runQvtext({"convert", "-f", "utf8", "-t", "sjis", "-o", target, "in.txt"}, "",
                         home_);
    }
    bool temporaryLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(home_)) {
            if (entry.path().filename().string().find(".qvtext-") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

const std::string kShiftJIS = "\x93\xfa\x96\x7b\n";

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

TEST_F(OutputTarget, ReplacedFileKeepsItsMode) {
    for (const mode_t mode : {0600, 0640, 0755}) {
        writeFile(path("contacts.txt"), "previous");
        ASSERT_EQ(chmod(path("contacts.txt").c_str(), mode), 0);
        const auto result = convert("contacts.txt");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(readFile(path("contacts.txt")), kShiftJIS);
        EXPECT_EQ(modeOf(path("contacts.txt")) & 07777, mode) << std::oct << mode;
    }
}

TEST_F(OutputTarget, ReplacedFileKeepsItsOwnerWherePermitted) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another owner";
    writeFile(path("shared.txt"), "previous");
    ASSERT_EQ(chown(path("shared.txt").c_str(), 1234, 5678), 0);
    const auto result = convert("shared.txt");
    EXPECT_EQ(result.status, 0) << result.err;
    struct stat status {};
    ASSERT_EQ(stat(path("shared.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
}

TEST_F(OutputTarget, NewFileGetsTheModeOfAnyNewFile) {
    const mode_t mask = umask(022);
    const auto result = convert("new.txt");
    umask(mask);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(modeOf(path("new.txt")) & 07777, 0644u);
}

TEST_F(OutputTarget, SymbolicLinkStaysAndTheFileItNamesIsReplaced) {
    std::filesystem::create_directory(path("real"));
    writeFile(path("real/memo.txt"), "previous");
    std::filesystem::create_symlink("real/memo.txt", path("link.txt"));
    const auto result = convert("link.txt");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.txt")));
    EXPECT_EQ(readFile(path("real/memo.txt")), kShiftJIS);
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(OutputTarget, FifoIsWrittenStraightInto) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    // A reader that is there before the writer opens, so neither side waits.
    const int reader = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto result = convert("pipe");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(S_ISFIFO(modeOf(path("pipe"))));
    char received[64] = {};
    const ssize_t count = read(reader, received, sizeof received);
    close(reader);
    EXPECT_EQ(std::string(received, count > 0 ? static_cast<std::size_t>(count) : 0), kShiftJIS);
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(OutputTarget, DeviceStaysADevice) {
    // A null device of the test's own: the system's must never be at stake.
    if (mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no right to make a device node here";
    }
    const auto result = convert("null");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(S_ISCHR(modeOf(path("null"))));
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(OutputTarget, StandardOutputByNameIsTheProgramsOwn) {
    // A link of the test's own, as /dev/stdout is: the system's must never be at stake.
    std::filesystem::create_symlink("/proc/self/fd/1", path("stdout"));
    const auto result = convert("stdout");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kShiftJIS);
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(OutputTarget, InterruptedProgramLeavesNoTemporary) {
    ASSERT_EQ(mkfifo(path("input").c_str(), 0600), 0);
    // Held open for writing, so the program waits for more input until it is stopped.
    const int writer = open(path("input").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    writeFile(path("out.txt"), "previous");
    for (const int signal : {SIGTERM, SIGINT}) {
        const pid_t child = program::startQvtext(
            {"convert", "-f", "utf8", "-t", "sjis", "-o", "out.txt"}, path("input"), home_);
        ASSERT_GT(child, 0);
        ASSERT_EQ(::write(writer, "abc\n", 4), 4);
        for (int tries = 0; tries < 500 && !temporaryLeft(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(temporaryLeft()) << "the program never began its output";
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_FALSE(temporaryLeft()) << "after signal " << signal;
        EXPECT_EQ(readFile(path("out.txt")), "previous");
    }
    close(writer);
}

}  // namespace
}  // namespace qvtext
