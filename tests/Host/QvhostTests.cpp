// The qvhost program as a person runs it without a display: a screenshot once the tools are
// up, the screen written and named when given nothing to do, a scripted session played, and
// the exit status and message of a command line or a script step that goes wrong.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/Host/HostTestSupport.h"

namespace {

namespace fs = std::filesystem;
using hosttest::kRecorderTools;

// Runs the qvhost program in a shell as a child process and judges it from outside, by its exit
// status, its merged output, the PNG files it leaves and the log of the recorder tools. A test
// first writes the script it needs, then lets qvhost() run the program to its end, and only then
// reads the files. The log's path is given to the child in its environment and built again by
// logText(), so both places must agree. A status of -1 means that there was no exit status to
// read.
struct Outcome {
    int status = -1;
    std::string output;
};

// qvhost in `folder` with no display, the recorders' log in the home folder.
Outcome qvhost(const std::string& arguments, const fs::path& folder) {
    // HOME must be set, since a path cannot be made from a null pointer. logText() builds the same
    // path.
    const fs::path log = fs::path(std::getenv("HOME")) / "recorder.log";
    // The single quotes let a path hold spaces, but not a quote of its own. `arguments` goes in as
    // it is, so a caller quotes the paths within it. popen() hands over standard output only, so
    // 2>&1 is what brings the error messages into the outcome.
    const std::string command = "cd '" + folder.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY QV_RECORDER_LOG='" +
                                log.string() + "' '" QV_QVHOST_PATH "' " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    // The status is still -1 here, which no test expects, so a pipe that does not open fails the
    // test.
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // The output has been read to its end by now, so the child cannot be stuck on a full pipe
    // while pclose() waits for it.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A log that was never created reads as "", the same as an empty one, and the tests of refused
// command lines rely on that.
std::string logText() {
    std::ifstream in(fs::path(std::getenv("HOME")) / "recorder.log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG file's width and height from its header.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeros stay where a missing or short file gives no bytes, so the check for "PNG" fails and
    // the size is 0 by 0.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG") return {0, 0};
    auto word = [&](int at) {
        // The most significant byte comes first: 00 00 05 A0 is 5 * 256 + 160 = 1440.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    // The width follows the 8 bytes of signature and the 8 bytes of the first chunk's length and
    // type; the height is the next word.
    return {word(16), word(20)};
}

class QvhostTest : public testing::Test {
protected:
    fs::path home_ = std::getenv("HOME");
    std::string tools_ = "--tools '" + kRecorderTools.string() + "'";
};

TEST_F(QvhostTest, WritesTheScreenOnceTheToolsAreUpAndQuitsThroughEveryTool) {
    const fs::path shot = home_ / "shot.png";
    Outcome run = qvhost("--screenshot '" + shot.string() + "' " + tools_, home_);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pngSize(shot), (std::pair<int, int>{1440, 900}));
    const std::string log = logText();
    // Both lines are sought as one string, so the test also fails if anything is logged between
    // them.
    EXPECT_NE(log.find("QVrb Activate\nQVrb NeedActiveForClose"), std::string::npos) << log;
    EXPECT_NE(log.find("QVra Release"), std::string::npos) << log;
}

TEST_F(QvhostTest, WithNothingToDoItWritesTheScreenAndSaysWhere) {
    Outcome run = qvhost(tools_, home_);
    EXPECT_EQ(run.status, 0) << run.output;
    const fs::path shot = home_ / "qvhost-screen.png";
    EXPECT_NE(run.output.find("the screen is in " + shot.string()), std::string::npos)
        << run.output;
    EXPECT_EQ(pngSize(shot).first, 1440);
}

TEST_F(QvhostTest, PlaysAScriptedSessionAndTakesItsScreenshots) {
    const fs::path shot = home_ / "second tool.png";
    // The stream is a temporary, closed at the end of this statement, so the script is on disk
    // before the program starts. The picture's name has a space and no quotes: the step has to
    // take the rest of its line as the path.
    std::ofstream(home_ / "session.txt") << "# the second tool, by its command key\n"
                                         << "key 2 cmd\n"
                                         << "wait 100\n"
                                         << "screenshot " << shot.string() << "\n";
    Outcome run = qvhost("--script '" + (home_ / "session.txt").string() + "' " + tools_, home_);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(logText().find("QVrb Deactivate\nQVra Activate\n"), std::string::npos) << logText();
    EXPECT_EQ(pngSize(shot).first, 1440);
}

TEST_F(QvhostTest, AScriptThatDoesNotReadIsRefusedNamingItsLine) {
    // The first line is a good step, so the empty log below shows that the script is read through
    // before a tool is loaded.
    std::ofstream(home_ / "bad.txt") << "click 10 20\nkey nosuchkey\n";
    Outcome run = qvhost("--script '" + (home_ / "bad.txt").string() + "' " + tools_, home_);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 2: no key \"nosuchkey\""), std::string::npos) << run.output;
    EXPECT_EQ(logText(), "") << "no tool was loaded";
}

TEST_F(QvhostTest, ACommandLineItCannotFollowIsNamedWithTheUsage) {
    const struct {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"--bogus", "qvhost: unknown option --bogus\n"},
        {"--screenshot", "qvhost: --screenshot needs a value\n"},
    };
    for (const auto& each : cases) {
        Outcome run = qvhost(each.arguments, home_);
        EXPECT_EQ(run.status, 2) << each.arguments;
        // rfind() from position 0 can match only at the start, so 0 means that the output begins
        // with the message.
        EXPECT_EQ(run.output.rfind(each.said, 0), 0u) << run.output;
        EXPECT_NE(run.output.find("usage: qvhost"), std::string::npos) << run.output;
    }
    EXPECT_EQ(logText(), "") << "no tool was loaded";
}

// As --screenshot to such a place does, and the steps after it are not taken.
TEST_F(QvhostTest, AScriptStepThatFailsEndsTheSessionNamingItsLine) {
    const fs::path nowhere = home_ / "no such folder" / "shot.png";
    std::ofstream(home_ / "session.txt") << "# a picture where there is no folder\n"
                                         << "screenshot " << nowhere.string() << "\n"
                                         << "key 2 cmd\n";
    Outcome run = qvhost("--script '" + (home_ / "session.txt").string() + "' " + tools_, home_);
    // A step that fails while the session runs gives 1; a script or command line refused
    // beforehand gives 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.output.find("session.txt: line 2: the screen cannot be written to " + nowhere.string()),
        std::string::npos)
        << run.output;
    const std::string log = logText();
    EXPECT_EQ(log.find("QVra Activate"), std::string::npos) << log;
    EXPECT_NE(log.find("QVra Release"), std::string::npos) << "quit through every tool: " << log;
}

}  // namespace
