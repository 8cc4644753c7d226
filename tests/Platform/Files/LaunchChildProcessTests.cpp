// Programs started for Launch Services: never through a shell, and never waited for past
// their time limit.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "Platform/Files/ChildProcess.h"
#include "Support/Platform/Files/LaunchFixtures.h"

namespace {

using namespace launch_fixtures;
using namespace std::chrono_literals;

TEST(ChildProcess, ReadsOutputAndExitStatusWithArgumentsTakenLiterally) {
    qvplat::ProcessResult result =
        qvplat::readProcessOutput({"/bin/echo", "$HOME", "a b", "; exit 3"}, 5s);
    EXPECT_EQ(result.startError, 0);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "$HOME a b ; exit 3\n");

    result = qvplat::runProcess({writeProgram(home() / "fails", "exit 7\n").string()}, 5s);
    EXPECT_EQ(result.exitStatus, 7);
    EXPECT_FALSE(result.running);
}

TEST(ChildProcess, AMissingProgramDoesNotStart) {
    qvplat::ProcessResult result = qvplat::runProcess({(home() / "missing").string()}, 5s);
    EXPECT_EQ(result.startError, ENOENT);
    EXPECT_FALSE(result.exitStatus);
    EXPECT_FALSE(result.running);
    EXPECT_EQ(qvplat::startProcess({}).startError, EINVAL);
}

// "Z" for a zombie waiting to be reaped, "gone" once it has been.
std::string stateOf(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return "gone";
    return text.substr(text.rfind(')') + 2, 1);
}

TEST(ChildProcess, AProgramPastItsLimitIsLeftRunningOrKilled) {
    fs::path pidFile = home() / "pid";
    fs::path sleeper =
        writeProgram(home() / "sleeper", "echo $$ > '" + pidFile.string() + "'\nexec sleep 30\n");

    auto start = std::chrono::steady_clock::now();
    qvplat::ProcessResult left = qvplat::runProcess({sleeper.string()}, 200ms);
    EXPECT_TRUE(left.running);
    EXPECT_FALSE(left.exitStatus);
    std::string leftPid = awaitLines(pidFile, 1).at(0);
    EXPECT_NE(stateOf(leftPid), "gone");
    kill(std::stoi(leftPid), SIGKILL);
    fs::remove(pidFile);

    qvplat::ProcessResult killed = qvplat::readProcessOutput({sleeper.string()}, 200ms);
    EXPECT_FALSE(killed.exitStatus);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    std::string killedPid = awaitLines(pidFile, 1).at(0);
    qvplat::startProcess({"/bin/true"});  // reaps the children that have ended
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (stateOf(killedPid) != "gone" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        qvplat::startProcess({"/bin/true"});
    }
    EXPECT_EQ(stateOf(killedPid), "gone") << "killed and reaped";
}

}  // namespace
