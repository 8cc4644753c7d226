// Whole-file replacement through a temporary beside the target, as the preferences use it,
// with writers killed part-way and writers still at work.
#include "Platform/CoreFoundation/AtomicFileWrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class AtomicFileWrite : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }

    std::string contents() const {
        std::ifstream in(target_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // What lies beside the target: the temporaries of writers.
    int temporaries() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder_)) count += entry.path() != target_;
        return count;
    }

    const fs::path folder_ = fs::path(std::getenv("HOME")) / "Preferences";
    const fs::path target_ = folder_ / "com.example.memo.plist";
};

TEST_F(AtomicFileWrite, TemporariesOfKilledWritersGoWithTheNextWrite) {
    const std::string whole(4 << 20, 'p');
    int killsLeavingTemporaries = 0;
    for (int kill = 0; kill < 10; ++kill) {
        pid_t writer = fork();
        if (writer == 0) {
            for (;;) qvplat::writeFileAtomically(target_, whole, 0600);
        }
        usleep(static_cast<useconds_t>(3000 + 700 * kill));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        ASSERT_TRUE(!fs::exists(target_) || contents() == whole) << "a part of the contents";
        killsLeavingTemporaries += temporaries() > 0;
    }
    ASSERT_GT(killsLeavingTemporaries, 0) << "no kill landed while a temporary was there";

    ASSERT_TRUE(qvplat::writeFileAtomically(target_, "last", 0600));
    EXPECT_EQ(contents(), "last");
    EXPECT_EQ(temporaries(), 0) << "the temporaries of killed writers remain";
}

TEST_F(AtomicFileWrite, TemporaryOfAWriterAtWorkIsLeftAlone) {
    const std::string large(64 << 20, 'l');
    pid_t writer = fork();
    if (writer == 0) _exit(qvplat::writeFileAtomically(target_, large, 0600) ? 0 : 1);
    // Other writes of the same target, each of which clears what dead writers left, go on
    // while the large one is under way.
    int writesBesideIt = 0;
    int status = 0;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        bool besideIt = temporaries() > 0;
        ASSERT_TRUE(qvplat::writeFileAtomically(target_, "small", 0600));
        writesBesideIt += besideIt;
    }
    ASSERT_GT(writesBesideIt, 0) << "the large write ended before another began";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the large write lost its temporary";
}

}  // namespace
