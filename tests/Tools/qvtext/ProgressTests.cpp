#include "Tools/qvtext/Progress.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qvtext {
namespace {

using namespace std::chrono_literals;

class ProgressLine : public testing::Test {
protected:
    std::ostringstream err_;
    std::chrono::steady_clock::time_point now_{};
    Progress::Clock clock_ = [this] { return now_; };
};

TEST_F(ProgressLine, DrawsAtOnceThenAtMostFourTimesASecond) {
    Progress progress(err_, 33'100'000, clock_);
    progress.advance(12'300'000);
    EXPECT_EQ(err_.str(), "\rqvtext: 37% (12.3 of 33.1 MB)");
    now_ += 100ms;
    progress.advance(1'000'000);
    EXPECT_EQ(err_.str(), "\rqvtext: 37% (12.3 of 33.1 MB)") << "redrawn too soon";
    now_ += 150ms;
    progress.advance(1'000'000);
    EXPECT_EQ(err_.str(), "\rqvtext: 37% (12.3 of 33.1 MB)\rqvtext: 43% (14.3 of 33.1 MB)");
}

TEST_F(ProgressLine, IsClearedAtTheEnd) {
    {
        Progress progress(err_, 10'000'000, clock_);
        progress.advance(5'000'000);
    }
    const std::string line = "qvtext: 50% (5.0 of 10.0 MB)";
    EXPECT_EQ(err_.str(), "\r" + line + "\r" + std::string(line.size(), ' ') + "\r");
}

TEST_F(ProgressLine, NeverShowsMoreThanTheWholeOfAGrowingFile) {
    Progress progress(err_, 5'000'000, clock_);
    progress.advance(6'000'000);
    EXPECT_EQ(err_.str(), "\rqvtext: 100% (5.0 of 5.0 MB)");
}

TEST_F(ProgressLine, NothingDrawnLeavesNothingToClear) {
    { Progress progress(err_, 5'000'000, clock_); }
    EXPECT_EQ(err_.str(), "");
}

// The line goes to a terminal only, and never to the terminal the output goes to, where it
// would land among the output.
TEST(ShowsProgress, OnlyOnATerminalTheOutputIsNotWrittenTo) {
    int controller = -1, terminal = -1, other = -1, otherController = -1;
    ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(openpty(&otherController, &other, nullptr, nullptr, nullptr), 0);
    const int file = open("/dev/null", O_WRONLY);
    EXPECT_TRUE(showsProgress(file, terminal)) << "output to a file, errors to a terminal";
    EXPECT_FALSE(showsProgress(terminal, terminal)) << "both to the same terminal";
    EXPECT_TRUE(showsProgress(other, terminal)) << "output to another terminal";
    EXPECT_FALSE(showsProgress(terminal, file)) << "errors to a file";
    for (const int fd : {controller, terminal, other, otherController, file}) close(fd);
}

}  // namespace
}  // namespace qvtext
