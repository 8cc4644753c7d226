#include "Tools/qvtext/Options.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Support/Tools/qvtext/CaseName.h"
#include "Tools/qvtext/Errors.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

constexpr std::array<OptionSpec, 3> kSpecs{{
    {.longName = "from", .shortName = 'f', .valueName = "ENCODING"},
    {.longName = "loud", .shortName = 'l'},
    {.longName = "to", .shortName = 't', .valueName = "WHAT", .repeatable = true},
}};

ParsedArguments parse(std::vector<std::string_view> args) { return parseArguments(args, kSpecs); }

struct ValueCase {
    const char* label;
    std::vector<std::string_view> args;
    std::string_view from;
    std::vector<std::string> operands;
};

class OptionsValues : public testing::TestWithParam<ValueCase> {};

TEST_P(OptionsValues, ReadsValueAndOperands) {
    const ValueCase& c = GetParam();
    const ParsedArguments parsed = parse(c.args);
    EXPECT_EQ(parsed.value("from").value_or("<none>"), c.from) << c.label;
    EXPECT_EQ(parsed.operands(), c.operands) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OptionsValues,
    testing::Values(
        ValueCase{"long, separate value", {"--from", "sjis", "a.txt"}, "sjis", {"a.txt"}},
        ValueCase{"long with =", {"--from=sjis"}, "sjis", {}},
        ValueCase{"long with = and empty value", {"--from="}, "", {}},
        ValueCase{"short, separate value", {"-f", "jis"}, "jis", {}},
        ValueCase{"short, attached value", {"-fjis"}, "jis", {}},
        ValueCase{"flag grouped before a short option", {"-lfjis"}, "jis", {}},
        ValueCase{"option after operands", {"a", "b", "--from", "utf8"}, "utf8", {"a", "b"}},
        ValueCase{"dash is standard input", {"-", "--from", "utf8"}, "utf8", {"-"}},
        ValueCase{"double dash ends options", {"--", "--from", "-f"}, "<none>", {"--from", "-f"}},
        ValueCase{"value that looks like an option", {"--from", "--loud"}, "--loud", {}}),
    CaseName());

TEST(Options, FlagsAndCommonOptionsAreRecognised) {
    const ParsedArguments parsed = parse({"-l", "-o", "out.txt", "--help", "--version"});
    EXPECT_TRUE(parsed.has("loud"));
    EXPECT_TRUE(parsed.has("help"));
    EXPECT_TRUE(parsed.has("version"));
    EXPECT_EQ(parsed.value("output").value_or("<none>"), "out.txt");
    EXPECT_FALSE(parsed.has("from"));
}

TEST(Options, RepeatableOptionKeepsEveryValueInOrder) {
    const ParsedArguments parsed = parse({"--to", "half", "a.txt", "-tutf8", "--to=x"});
    EXPECT_EQ(std::vector<std::string>(parsed.values("to").begin(), parsed.values("to").end()),
              (std::vector<std::string>{"half", "utf8", "x"}));
    EXPECT_EQ(parsed.value("to").value_or("<none>"), "half");
    EXPECT_TRUE(parse({}).values("to").empty());
}

struct ErrorCase {
    const char* label;
    std::vector<std::string_view> args;
    std::string_view message;
};

class OptionsErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(OptionsErrors, RefusesWithUsageError) {
    const ErrorCase& c = GetParam();
    try {
        parse(c.args);
        ADD_FAILURE() << c.label << ": expected a usage error";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string_view(error.what()), c.message) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, OptionsErrors,
    testing::Values(
        ErrorCase{"unknown long", {"--frm", "sjis"}, "unknown option '--frm'"},
        ErrorCase{"unknown short", {"-x"}, "unknown option '-x'"},
        ErrorCase{"unknown in a group", {"-lx"}, "unknown option '-x'"},
        ErrorCase{"missing value", {"--from"}, "option '--from' needs ENCODING"},
        ErrorCase{"missing short value", {"a.txt", "-f"}, "option '--from' needs ENCODING"},
        ErrorCase{"value for a flag", {"--loud=yes"}, "option '--loud' takes no value"},
        ErrorCase{"repeated", {"-f", "sjis", "--from=jis"}, "option '--from' given more than once"},
        ErrorCase{
            "repeated output", {"-o", "a", "-o", "b"}, "option '--output' given more than once"}),
    CaseName());

}  // namespace
}  // namespace qvtext
