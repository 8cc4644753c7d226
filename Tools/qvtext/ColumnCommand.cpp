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

constexpr std::array<OptionSpec, 3> kOptions{{
    kFromOption,
    kToEncodingOption,
    {.longName = "delimiter",
     .shortName = 'd',
     .valueName = "CHAR",
     .help = "the one-byte character between fields (default: a comma)"},
}};

constexpr std::string_view kDetails =
    "Prints field N of each CSV record, counting from 1 as cut and awk do, followed by\n"
    "the line end that ends the record (LF, CR LF or CR). Records are read as RFC 4180\n"
    "has them: fields are separated by commas (or the --delimiter); a field in double\n"
    "quotes may hold delimiters, line breaks and two double quotes, which stand for one.\n"
    "The quotes are resolved: the field \"Tanaka, \"\"Taro\"\"\" prints as Tanaka, \"Taro\",\n"
    "and a line break inside quotes is printed as it is. A record with fewer fields\n"
    "prints an empty line. The text streams: memory does not grow with the records.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext column 1 phonebook.csv          the first field: names\n"
    "  qvtext column 3 --to utf8 phonebook.csv > numbers.txt\n"
    "  cat export.tsv | qvtext column 2 --from utf16 --delimiter \"$(printf '\\t')\"\n";

char delimiterValue(const ParsedArguments& arguments) {
    const auto value = arguments.value("delimiter");
    if (!value) return ',';
    const bool usable = value->size() == 1 && static_cast<unsigned char>((*value)[0]) < 0x80 &&
                        (*value)[0] != '"' && (*value)[0] != '\r' && (*value)[0] != '\n';
    if (!usable) {
        throw UsageError(
            "--delimiter must be one ASCII character other than a double quote "
            "or a line end, not '" +
            std::string(*value) + "'");
    }
    return (*value)[0];
}

int runColumn(const ParsedArguments& arguments, Console& console) {
    const std::vector<std::string>& operands = arguments.operands();
    if (operands.empty()) throw UsageError("the field number N is required");
    const int index = fieldIndex(operands.front());
    const auto to = arguments.value("to");
    const FilterSettings settings =
        filterSettings(arguments, to ? std::optional(encodingValue(*to, "to")) : std::nullopt);
    ColumnFilter filter(index, delimiterValue(arguments));
    const std::vector<std::string> inputs(operands.begin() + 1, operands.end());
    return runFilter(arguments, inputs, console, settings, "column", filter);
}

const Subcommand kColumn{
    .name = "column",
    .summary = "Print one field of each CSV record",
    .synopsis = "N [--delimiter CHAR] [--from ENCODING] [--to ENCODING] [-o FILE] [FILE...]",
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
    if (operand.empty() || error != std::errc() || stop != end || index < 1) {
        throw UsageError("field number '" + std::string(operand) +
                         "' is not a whole number from 1 up (fields count from 1)");
    }
    return index;
}

}  // namespace qvtext
