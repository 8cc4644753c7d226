// The built program as a user runs it: exit statuses, standard streams, -o, memory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace qvtext {
namespace {

using program::readFile;
using program::runQvtext;
using program::writeFile;

class QvtextProgram : public testing::Test {
protected:
    // Every test gets a fresh HOME; the files live there.
    std::string home_ = std::getenv("HOME");
    std::string path(const std::string& name) const { return home_ + "/" + name; }
    program::ProcessResult run(const std::vector<std::string>& args,
                               const std::string& input = "") {
        return runQvtext(args, input.empty() ? "" : path(input), home_);
    }
    std::vector<std::string> filesInHome() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string kShiftJIS = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\xb6\xc0\xb6\xc5\xf0\x40\n";
const std::string kUTF8 = "日本語のｶﾀｶﾅ\uE000\n";

TEST_F(QvtextProgram, ConvertsFilesAndStandardInputInOrder) {
    writeFile(path("a.txt"), kShiftJIS);
    writeFile(path("stdin.txt"), "ABC\n");
    const auto result =
        run({"convert", "--from", "sjis", "--to", "utf8", "a.txt", "-", "a.txt"}, "stdin.txt");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, kUTF8 + "ABC\n" + kUTF8);
}

TEST_F(QvtextProgram, InvalidInputExitsOneNamingFileAndOffset) {
    writeFile(path("good.txt"), kShiftJIS);
    writeFile(path("bad.txt"), "ok\x81\x20");
    const auto result = run({"convert", "-f", "sjis", "-t", "utf8", "good.txt", "bad.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qvtext: bad.txt: invalid sjis input at byte 2\n")
        << "the offset counts from the start of the file it names";
    EXPECT_EQ(result.out, kUTF8 + "ok") << "what converted before the error";
}

TEST_F(QvtextProgram, UnrepresentableCharacterFailsUnlessAFallbackIsChosen) {
    writeFile(path("in.txt"), "日本ｶ\n");
    const auto refused = run({"convert", "-f", "utf8", "-t", "jis", "in.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "qvtext: in.txt: character U+FF76 at byte 6 (character 2) cannot be represented "
              "in jis\n");
    const auto replaced =
        run({"convert", "-f", "utf8", "-t", "jis", "--fallback", "geta", "in.txt"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "\x1b$B\x46\x7c\x4b\x5c\x22\x2e\x1b(B\n");
}

TEST_F(QvtextProgram, UsageErrorExitsTwo) {
    const auto result = run({"convert", "--from", "ebcdic", "--to", "utf8"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("unknown encoding 'ebcdic'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Try 'qvtext convert --help'."), std::string::npos) << result.err;
    EXPECT_EQ(run({}).status, 2);
}

TEST_F(QvtextProgram, HelpAndVersionExitZero) {
    const auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: qvtext COMMAND"), std::string::npos);
    const auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "qvtext " QV_VERSION "\n");
}

TEST_F(QvtextProgram, UnreadableInputsExitOne) {
    std::filesystem::create_directory(path("folder"));
    const auto missing = run({"convert", "-f", "sjis", "-t", "utf8", "missing.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "qvtext: missing.txt: No such file or directory\n");
    const auto folder = run({"convert", "-f", "sjis", "-t", "utf8", "folder"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "qvtext: folder: Is a directory\n");
}

TEST_F(QvtextProgram, OutputFileIsReplacedOnlyWhenTheConversionSucceeds) {
    writeFile(path("out.txt"), "previous");
    writeFile(path("bad.txt"), "ok\xff");
    writeFile(path("good.txt"), kShiftJIS);
    const auto failed = run({"convert", "-f", "sjis", "-t", "utf8", "-o", "out.txt", "bad.txt"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(readFile(path("out.txt")), "previous");
    EXPECT_EQ(filesInHome(), (std::vector<std::string>{"bad.txt", "good.txt", "out.txt"}))
        << "no temporary file left behind";

    const auto done = run({"convert", "-f", "sjis", "-t", "utf8", "good.txt", "-o", "out.txt"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(readFile(path("out.txt")), kUTF8);
}

TEST_F(QvtextProgram, OutputFileMayBeTheInput) {
    writeFile(path("memo.txt"), kShiftJIS);
    const auto result = run({"convert", "-f", "sjis", "-t", "utf16", "-o", "memo.txt", "memo.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    const auto back = run({"convert", "-f", "utf16", "-t", "utf8", "memo.txt"});
    EXPECT_EQ(back.out, kUTF8);
}

TEST_F(QvtextProgram, OutputInAMissingFolderExitsOne) {
    writeFile(path("in.txt"), "a");
    const auto result =
        run({"convert", "-f", "utf8", "-t", "sjis", "-o", "no/such/out.txt", "in.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "qvtext: no/such/out.txt: No such file or directory\n");
}

// A large input is converted a chunk at a time: the program's peak memory does not grow
// with the input. The sanitizers' quarantine of freed memory would hide that, so it is
// kept small for the child.
TEST_F(QvtextProgram, MemoryStaysBoundedWhateverTheInputSize) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=4";
    setenv("ASAN_OPTIONS", options.c_str(), 1);

    constexpr std::size_t kLarge = 48u << 20;
    std::string large;
    large.reserve(kLarge + kShiftJIS.size());
    while (large.size() < kLarge) large += kShiftJIS;
    const std::size_t lines = large.size() / kShiftJIS.size();
    writeFile(path("large.txt"), large);
    large = std::string();
    writeFile(path("small.txt"), kShiftJIS);

    const auto small = run({"convert", "-f", "sjis", "-t", "utf8", "-o", "small.out", "small.txt"});
    const auto big = run({"convert", "-f", "sjis", "-t", "utf8", "-o", "large.out", "large.txt"});
    if (sanitizer)
        setenv("ASAN_OPTIONS", sanitizer, 1);
    else
        unsetenv("ASAN_OPTIONS");

    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(std::filesystem::file_size(path("large.out")), lines * kUTF8.size());
    const long growthKilobytes = big.peakKilobytes - small.peakKilobytes;
    EXPECT_LT(growthKilobytes, 8 * 1024)
        << "peak " << big.peakKilobytes << " KiB for " << (kLarge >> 10) << " KiB of input, "
        << small.peakKilobytes << " KiB for one line";
}

}  // namespace
}  // namespace qvtext
