#include "Tools/qvtext/Progress.h"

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

}  // namespace
}  // namespace qvtext
