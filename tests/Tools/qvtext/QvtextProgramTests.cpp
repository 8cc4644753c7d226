// The built program as a user runs it: exit statuses, standard streams, -o, memory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/Tools/qvtext/ProcessRun.h"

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
    EXPECT_EQ(result.err,
              "qvtext: bad.txt: invalid sjis input at byte 2, line 1: 81 20 (is it in another "
              "encoding? 'qvtext guess' names it)\n")
        << "the offset counts from the start of the file it names";
    EXPECT_EQ(result.out, kUTF8 + "ok") << "what converted before the error";
}

TEST_F(QvtextProgram, UnrepresentableCharacterFailsUnlessAFallbackIsChosen) {
    writeFile(path("in.txt"), "日本ｶ\n");
    const auto refused = run({"convert", "-f", "utf8", "-t", "jis", "in.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "qvtext: in.txt: character U+FF76 (EF BD B6) at byte 6, line 1 (character 2) cannot "
              "be represented in jis; --fallback geta, box or question replaces it, or 'qvtext "
              "width --to full' first makes half-width katakana full-width\n");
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

// As cat does: each missing input is told, the others are still converted, and the exit
// status says that not all were there.
TEST_F(QvtextProgram, MissingInputIsToldAndTheOthersStillConverted) {
    writeFile(path("a.txt"), kShiftJIS);
    std::filesystem::create_directory(path("folder"));
    for (const char* command : {"convert", "eol"}) {
        std::vector<std::string> args{command, "-f", "sjis", "-t", "utf8"};
        if (std::string(command) == "eol") args = {"eol", "--to", "lf", "--to", "utf8"};
        args.insert(args.end(), {"a.txt", "missing.txt", "folder", "a.txt"});
        const auto result = run(args);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.out, kUTF8 + kUTF8) << command;
        EXPECT_EQ(result.err,
                  "qvtext: missing.txt: No such file or directory\n"
                  "qvtext: folder: Is a directory\n")
            << command;
    }
    writeFile(path("out.txt"), "previous");
    const auto written =
        run({"convert", "-f", "sjis", "-t", "utf8", "-o", "out.txt", "a.txt", "missing.txt"});
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(readFile(path("out.txt")), "previous") << "replaced only when all went well";
    const auto guessed = run({"guess", "a.txt", "missing.txt"});
    EXPECT_EQ(guessed.status, 1);
    EXPECT_EQ(guessed.out, "a.txt: Shift-JIS (sjis), LF\n");
}

TEST_F(QvtextProgram, OutputThatCannotBeWrittenExitsOne) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"convert", "--help"},
          std::vector<std::string>{"--version"}}) {
        const auto result = runQvtext(args, "", home_, "/dev/full");
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.err, "qvtext: write error: No space left on device\n") << args[0];
    }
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

// Shift-JIS phone data: half-width kana, CR LF line ends, comma-separated fields.
const std::string kPhoneData =
    "\xb6\xde\xb8\xbc\xac,\x93\x63\x92\x86,090-1234-5678\r\n"  // ｶﾞｸｼｬ,田中,...
    "\"\xc0\xc5\xb6, \xc0\xdb\xb3\",\x8e\x52\x93\x63,03-1111-2222\r\n";  // "ﾀﾅｶ, ﾀﾛｳ",山田,...
const std::string kPhoneDataFull =
    "\x83\x4b\x83\x4e\x83\x56\x83\x83\x81\x43\x93\x63\x92\x86\x81\x43\x82\x4f\x82\x58"
    "\x82\x4f\x81\x7c\x82\x50\x82\x51\x82\x52\x82\x53\x81\x7c\x82\x54\x82\x55\x82\x56"
    "\x82\x57\r\n";

TEST_F(QvtextProgram, WidthConvertsAFileToStandardOutputOrToTheFileOfO) {
    writeFile(path("phone.csv"), kPhoneData.substr(0, kPhoneData.find('\n') + 1));
    const auto shown = run({"width", "--to", "full", "phone.csv"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, kPhoneDataFull);

    const auto written = run({"width", "--to", "full", "-o", "phone.csv", "phone.csv"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(path("phone.csv")), kPhoneDataFull);
    const auto back = run({"width", "--to", "half"}, "phone.csv");
    EXPECT_EQ(back.out, kPhoneData.substr(0, kPhoneData.find('\n') + 1)) << "from standard input";
}

TEST_F(QvtextProgram, EolAndColumnWorkLineByLine) {
    writeFile(path("phone.csv"), kPhoneData);
    const auto unix = run({"eol", "--to", "lf", "--to", "utf8", "phone.csv"});
    EXPECT_EQ(unix.status, 0) << unix.err;
    EXPECT_EQ(unix.out, "ｶﾞｸｼｬ,田中,090-1234-5678\n\"ﾀﾅｶ, ﾀﾛｳ\",山田,03-1111-2222\n");
    const auto names = run({"column", "1", "-t", "utf8", "phone.csv"});
    EXPECT_EQ(names.status, 0) << names.err;
    EXPECT_EQ(names.out, "ｶﾞｸｼｬ\r\nﾀﾅｶ, ﾀﾛｳ\r\n") << "quotes resolved, line ends kept";
}

TEST_F(QvtextProgram, FiltersExitOneAtTheFirstBadByteAndLeaveTheFileOfOUntouched) {
    writeFile(path("bad.csv"),
              "a,b\r\nc\x81\x20"
              "d\r\n");
    writeFile(path("out.csv"), "previous");
    const auto shown = run({"eol", "--to", "lf", "bad.csv"});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err,
              "qvtext: bad.csv: invalid sjis input at byte 6, line 2: 81 20 (is it in another "
              "encoding? 'qvtext guess' names it)\n");
    EXPECT_EQ(shown.out, "a,b\nc") << "what came before the bad byte";
    const auto written = run({"column", "2", "-o", "out.csv", "bad.csv"});
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(readFile(path("out.csv")), "previous");
    EXPECT_EQ(run({"width", "bad.csv"}).status, 2) << "no --to";
}

TEST_F(QvtextProgram, GuessNamesEachInputAndExitsOneWhenOneIsUnknown) {
    writeFile(path("phone.csv"), kPhoneData);
    writeFile(path("mail.txt"), "\x1b$B\x46\x7c\x4b\x5c\x1b(B\n");
    const auto known = run({"guess", "phone.csv"});
    EXPECT_EQ(known.status, 0) << known.err;
    EXPECT_EQ(known.out, "Shift-JIS (sjis), CR LF\n");
    writeFile(path("image.bin"), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    const auto both = run({"guess", "phone.csv", "mail.txt", "image.bin"});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out,
              "phone.csv: Shift-JIS (sjis), CR LF\n"
              "mail.txt: ISO-2022-JP (jis), LF\n"
              "image.bin: binary or unknown (no encoding reads past byte 8)\n");
}

// Start-up is mostly the dynamic loader's work: a text command maps the text core and the
// libraries it needs, none of the drawing, display and sound ones, nor ICU's collation and
// time-zone library, which the core opens only when asked to collate or for a zone.
TEST_F(QvtextProgram, LoadsTheTextCoreAndNoDrawingLibrary) {
    // The loader lists what it would map instead of running the program, as ldd has it do.
    setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    const auto result = run({});
    unsetenv("LD_TRACE_LOADED_OBJECTS");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("libqvplatformcore.so"), std::string::npos) << result.out;
    for (const char* library : {"libqvplatform.so", "libcairo", "libpango", "libfontconfig",
                                "libSDL2", "libX11", "libpulse", "libglib", "libicui18n"}) {
        EXPECT_EQ(result.out.find(library), std::string::npos) << library << " is loaded:\n"
                                                               << result.out;
    }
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

// The filters hold a few pieces at a time, the one that keeps lines whole one line: their
// peak memory does not grow with the input either, and standard error, no terminal, shows no
// progress.
TEST_F(QvtextProgram, FiltersKeepMemoryBoundedWhateverTheInputSize) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=4";
    setenv("ASAN_OPTIONS", options.c_str(), 1);

    constexpr std::size_t kLarge = 32u << 20;
    std::string large;
    large.reserve(kLarge + kPhoneData.size());
    while (large.size() < kLarge) large += kPhoneData;
    writeFile(path("large.csv"), large);
    large = std::string();
    writeFile(path("small.csv"), kPhoneData);

    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"width", "--to", "full"},
          std::vector<std::string>{"column", "3"}}) {
        std::vector<std::string> small = command, big = command;
        small.insert(small.end(), {"-o", "small.out", "small.csv"});
        big.insert(big.end(), {"-o", "large.out", "large.csv"});
        const auto smallRun = run(small);
        const auto bigRun = run(big);
        ASSERT_EQ(bigRun.status, 0) << command[0] << ": " << bigRun.err;
        EXPECT_EQ(bigRun.err, "") << command[0];
        EXPECT_GT(std::filesystem::file_size(path("large.out")), kLarge / 4) << command[0];
        EXPECT_LT(bigRun.peakKilobytes - smallRun.peakKilobytes, 8 * 1024)
            << command[0] << ": peak " << bigRun.peakKilobytes << " KiB for " << (kLarge >> 10)
            << " KiB of input, " << smallRun.peakKilobytes << " KiB for two lines";
    }
    if (sanitizer)
        setenv("ASAN_OPTIONS", sanitizer, 1);
    else
        unsetenv("ASAN_OPTIONS");
}

}  // namespace
}  // namespace qvtext
