#include "Tools/qvtext/Cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "Tools/qvtext/Errors.h"

namespace qvtext {
namespace {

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
                  "jis, utf8, utf16, utf16be, utf16le)"},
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
                  "convert: option '--from' given more than once"}),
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

TEST(Cli, BadInputExitsWithOneNamingTheInput) {
    const Outcome outcome = runWith({"convert", "--from", "utf8", "--to", "sjis"}, "ab\xff");
    EXPECT_EQ(outcome.status, kExitBadInput);
    EXPECT_EQ(outcome.err, "qvtext: (standard input): invalid utf8 input at byte 2\n");
    EXPECT_EQ(outcome.out, "ab") << "what converted before the error";
}

}  // namespace
}  // namespace qvtext
