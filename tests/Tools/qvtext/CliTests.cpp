#include "Tools/qvtext/Cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Support/Tools/qvtext/CaseName.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Progress.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome runWith(std::vector<std::string_view> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    Console console{in, out, err};
    const int status = run(args, console);
    return {status, out.str(), err.str()};
}

struct UsageCase {
    const char* label;
    std::vector<std::string_view> args;
    std::string_view message;  // the first line of standard error
};

class CliUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndSaysWhatIsWrong) {
    const UsageCase& c = GetParam();
    const Outcome outcome = runWith(c.args, "text");
    EXPECT_EQ(outcome.status, kExitUsage) << c.label;
    EXPECT_EQ(outcome.out, "") << c.label << ": nothing converted";
    const std::string firstLine = outcome.err.substr(0, outcome.err.find('\n'));
    EXPECT_EQ(firstLine, "qvtext: " + std::string(c.message)) << c.label;
    EXPECT_NE(outcome.err.find("Try 'qvtext"), std::string::npos) << c.label << ": a hint";
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CliUsage,
    testing::Values(
        UsageCase{"no command", {}, "no command given"},
        UsageCase{"unknown command", {"conv"}, "unknown command 'conv'"},
        UsageCase{"unknown global option", {"--frobnicate"}, "unknown option '--frobnicate'"},
        UsageCase{"help for an unknown command", {"help", "nope"}, "unknown command 'nope'"},
        UsageCase{"no --from", {"convert", "--to", "utf8"}, "convert: --from ENCODING is required"},
        UsageCase{"no --to", {"convert", "-f", "sjis"}, "convert: --to ENCODING is required"},
        UsageCase{"unknown encoding",
                  {"convert", "--from", "latin1", "--to", "utf8"},
                  "convert: unknown encoding 'latin1' for --from (known: sjis, macjapanese, "
                  "eucjp, jis, utf8, utf16, utf16be, utf16le)"},
        UsageCase{"unknown fallback",
                  {"convert", "-f", "utf8", "-t", "sjis", "--fallback=drop"},
                  "convert: unknown fallback 'drop' (known: geta, box, question)"},
        UsageCase{
            "unknown option", {"convert", "--form", "sjis"}, "convert: unknown option '--form'"},
        UsageCase{"missing value",
                  {"convert", "-f", "sjis", "-t"},
                  "convert: option '--to' needs ENCODING"},
        UsageCase{"repeated option",
                  {"convert", "-f", "sjis", "-f", "jis", "-t", "utf8"},
                  "convert: option '--from' given more than once"},
        UsageCase{"width without --to", {"width"}, "width: --to half|full is required"},
        UsageCase{"width with only an encoding",
                  {"width", "--to", "utf8"},
                  "width: --to half|full is required"},
        UsageCase{"width to an unknown form",
                  {"width", "--to", "narrow"},
                  "width: unknown value 'narrow' for --to (known: half, full, or an encoding: "
                  "sjis, macjapanese, eucjp, jis, utf8, utf16, utf16be, utf16le)"},
        UsageCase{"width to two widths",
                  {"width", "--to", "half", "--to", "full"},
                  "width: --to names half|full more than once"},
        UsageCase{"width to two encodings",
                  {"width", "-t", "half", "-t", "utf8", "-tjis"},
                  "width: --to names more than one encoding"},
        UsageCase{"eol without --to", {"eol", "-f", "utf8"}, "eol: --to crlf|lf|cr is required"},
        UsageCase{"hiragana from an unknown encoding",
                  {"hiragana", "--from", "euc"},
                  "hiragana: unknown encoding 'euc' for --from (known: sjis, macjapanese, "
                  "eucjp, jis, utf8, utf16, utf16be, utf16le)"},
        UsageCase{"hiragana to two encodings",
                  {"hiragana", "-t", "utf8", "-t", "jis"},
                  "hiragana: option '--to' given more than once"},
        UsageCase{"column without N", {"column"}, "column: the field number N is required"},
        UsageCase{"column with a word for N",
                  {"column", "x1"},
                  "column: field number 'x1' is not a whole number from 1 up "
                  "(fields count from 1)"},
        UsageCase{"column with field 0",
                  {"column", "0"},
                  "column: field number '0' is not a whole number from 1 up (fields count from 1)"},
        UsageCase{"column with a two-byte delimiter",
                  {"column", "1", "--delimiter", "::"},
                  "column: --delimiter must be one ASCII character other than a double quote or "
                  "a line end, not '::'"},
        UsageCase{"column with a negative N",
                  {"column", "--", "-1"},
                  "column: field number '-1' is not a whole number from 1 up "
                  "(fields count from 1)"},
        UsageCase{"column with an N past int",
                  {"column", "99999999999"},
                  "column: field number '99999999999' is not a whole number from 1 up "
                  "(fields count from 1)"},
        UsageCase{
            "guess takes no --to", {"guess", "--to", "utf8"}, "guess: unknown option '--to'"}),
    CaseName());

TEST(Cli, HelpAndVersionSucceedOnStandardOutput) {
    const Outcome overview = runWith({"--help"});
    EXPECT_EQ(overview.status, kExitSuccess);
    EXPECT_NE(overview.out.find("convert"), std::string::npos) << overview.out;
    EXPECT_EQ(runWith({"help"}).out, overview.out);

    const Outcome version = runWith({"--version"});
    EXPECT_EQ(version.status, kExitSuccess);
    EXPECT_EQ(version.out, "qvtext " QV_VERSION "\n");
    EXPECT_EQ(runWith({"convert", "--version"}).out, version.out);
}

TEST(Cli, ConvertHelpListsOptionsEncodingsAndExamplesEvenWithoutRequiredOptions) {
    const Outcome help = runWith({"convert", "--help"});
    EXPECT_EQ(help.status, kExitSuccess);
    EXPECT_EQ(help.err, "");
    for (const char* expected :
         {"Usage: qvtext convert", "--from ENCODING", "--fallback KIND", "-o, --output FILE",
          "macjapanese", "big-endian with a byte-order mark",
          "Examples:", "qvtext convert --from sjis --to utf8"}) {
        EXPECT_NE(help.out.find(expected), std::string::npos) << "missing: " << expected;
    }
    EXPECT_EQ(runWith({"help", "convert"}).out, help.out);
    EXPECT_EQ(runWith({"convert", "-h"}).out, help.out);
}

TEST(Cli, ConvertsStandardInputToStandardOutput) {
    const Outcome outcome = runWith({"convert", "--from", "utf8", "--to", "sjis"}, "日本A");
    EXPECT_EQ(outcome.status, kExitSuccess) << outcome.err;
    EXPECT_EQ(outcome.out,
              "\x93\xfa\x96\x7b"
              "A");
}

TEST(Cli, EveryCommandHasHelpWithItsOptionsAndExamples) {
    for (const char* command :
         {"convert", "guess", "width", "hiragana", "eol", "column", "pictograms"}) {
        const Outcome help = runWith({command, "--help"});
        EXPECT_EQ(help.status, kExitSuccess) << command;
        EXPECT_TRUE(help.out.starts_with("Usage: qvtext " + std::string(command) + " "))
            << help.out;
        EXPECT_NE(help.out.find("Examples:"), std::string::npos) << command;
        EXPECT_NE(runWith({"--help"}).out.find("  " + std::string(command) + " "),
                  std::string::npos)
            << command << " in the overview";
    }
    EXPECT_NE(runWith({"column", "--help"}).out.find("counting from 1"), std::string::npos);
}

TEST(Cli, SecondToNamesTheOutputEncodingInEitherOrder) {
    const std::string halfwidthKa = "\xb6\xde";  // ｶﾞ in Shift-JIS
    for (const auto& args : {std::vector<std::string_view>{"width", "--to", "full", "-t", "utf8"},
                             std::vector<std::string_view>{"width", "--to=utf8", "--to=full"}}) {
        const Outcome outcome = runWith(args, halfwidthKa + "A\r\n");
        EXPECT_EQ(outcome.status, kExitSuccess) << outcome.err;
        EXPECT_EQ(outcome.out, "ガＡ\r\n");
    }
    EXPECT_EQ(runWith({"width", "--to", "full"}, halfwidthKa).out, "\x83\x4b")
        << "Shift-JIS in, Shift-JIS out";
}

Outcome runShowingProgress(std::vector<std::string_view> args, const std::string& input,
                           bool terminal, std::optional<std::uint64_t> size) {
    std::istringstream in(input);
    std::ostringstream out, err;
    Console console{.in = in, .out = out, .err = err, .errIsTerminal = terminal, .inSize = size};
    const int status = run(args, console);
    return {status, out.str(), err.str()};
}

TEST(Cli, ProgressLineOnlyForALargeInputOfKnownSizeOnATerminal) {
    const std::string large(kProgressThreshold + 1, 'a');
    const Outcome shown = runShowingProgress({"eol", "--to", "lf"}, large, true, large.size());
    EXPECT_EQ(shown.status, kExitSuccess);
    EXPECT_EQ(shown.out.size(), large.size());
    EXPECT_TRUE(shown.err.starts_with("\rqvtext: ")) << shown.err.substr(0, 40);
    EXPECT_TRUE(shown.err.ends_with("      \r")) << "cleared at the end";

    EXPECT_EQ(runShowingProgress({"eol", "--to", "lf"}, large, false, large.size()).err, "")
        << "not on a terminal";
    EXPECT_EQ(runShowingProgress({"eol", "--to", "lf"}, large, true, std::nullopt).err, "")
        << "size unknown";
    EXPECT_EQ(runShowingProgress({"eol", "--to", "lf"}, "small", true, 5).err, "")
        << "a small input";
}

const std::string kGuessHint = " (is it in another encoding? 'qvtext guess' names it)";

TEST(Cli, ProgressLineIsClearedBeforeAnErrorIsTold) {
    const std::string large = std::string(kProgressThreshold + 1, 'a') + "\xff";
    const Outcome outcome =
        runShowingProgress({"width", "--to", "full"}, large, true, large.size());
    EXPECT_EQ(outcome.status, kExitBadInput);
    const std::string message = "qvtext: (standard input): invalid sjis input at byte " +
                                std::to_string(large.size() - 1) + ", line 1: FF" + kGuessHint +
                                "\n";
    ASSERT_TRUE(outcome.err.ends_with(message)) << outcome.err.substr(outcome.err.size() - 80);
    EXPECT_TRUE(outcome.err.substr(0, outcome.err.size() - message.size()).ends_with(" \r"));
}

TEST(Cli, BadInputExitsWithOneNamingTheInput) {
    const Outcome outcome = runWith({"convert", "--from", "utf8", "--to", "sjis"}, "ab\xff");
    EXPECT_EQ(outcome.status, kExitBadInput);
    EXPECT_EQ(outcome.err, "qvtext: (standard input): invalid utf8 input at byte 2, line 1: FF" +
                               kGuessHint + "\n");
    EXPECT_EQ(outcome.out, "ab") << "what converted before the error";
}

}  // namespace
}  // namespace qvtext
