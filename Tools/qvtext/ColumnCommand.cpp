#include "Tools/qvtext/ColumnCommand.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "Tools/qvtext/ColumnFilter.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterCommand.h"

namespace qvtext {

namespace {

constexpr std::array<OptionSpec, 2> kOptions{{kFromOption, kToEncodingOption}};

constexpr std::string_view kDetails =
    "Prints field N of each line, counting from 0, followed by the line's own line end\n"
    "(LF, CR LF or CR). Fields are separated by commas; a field in double quotes may hold\n"
    "commas, and two double quotes in it stand for one. The quotes are resolved: the\n"
    "field \"Tanaka, \"\"Taro\"\"\" prints as Tanaka, \"Taro\". A line with fewer fields\n"
    "prints an empty line. A quoted field ends with its line, and each line is read\n"
    "whole, so memory grows with the longest line.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext column 0 phonebook.csv          the first field: names\n"
    "  qvtext column 2 --to utf8 phonebook.csv > numbers.txt\n"
    "  cat export.csv | qvtext column 1 --from utf16\n";

int runColumn(const ParsedArguments& arguments, Console& console) {
    const std::vector<std::string>& operands = arguments.operands();
    if (operands.empty()) throw UsageError("the field number N is required");
    const int index = fieldIndex(operands.front());
    const auto to = arguments.value("to");
    const FilterSettings settings =
        filterSettings(arguments, to ? std::optional(encodingValue(*to, "to")) : std::nullopt);
    ColumnFilter filter(index);
    const std::vector<std::string> inputs(operands.begin() + 1, operands.end());
    return runFilter(arguments, inputs, console, settings, "column", filter);
}

const Subcommand kColumn{
    .name = "column",
    .summary = "Print one comma-separated field of each line",
    .synopsis = "N [--from ENCODING] [--to ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runColumn,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& columnCommand() { return kColumn; }

int fieldIndex(std::string_view operand) {
    int index = 0;
    const char* end = operand.data() + operand.size();
    const auto [stop, error] = std::from_chars(operand.data(), end, index);
    if (operand.empty() || error != std::errc() || stop != end || index < 0) {
        throw UsageError("field number '" + std::string(operand) +
                         "' is not a whole number from 0 up");
    }
    return index;
}

}  // namespace qvtext
