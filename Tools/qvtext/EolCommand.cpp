#include "Tools/qvtext/EolCommand.h"

#include <array>

#include "Tools/qvtext/EolFilter.h"
#include "Tools/qvtext/FilterCommand.h"

namespace qvtext {

namespace {

constexpr std::array<std::string_view, 3> kKinds{"crlf", "lf", "cr"};

constexpr std::array<OptionSpec, 2> kOptions{{
    targetOption("crlf|lf|cr", "the line end (required); again: the output's ENCODING"),
    kFromOption,
}};

constexpr std::string_view kDetails =
    "Every line end, CR LF, a lone CR or a lone LF, becomes the one asked for: crlf\n"
    "(Windows, phones), lf (Unix) or cr (the classic Mac OS). A CR at the end of a\n"
    "file is a line end of its own.\n"
    "\n"
    "The output is in the input's encoding; a second --to names another one:\n"
    "--to lf --to utf8.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext eol --to lf phonebook.csv > phonebook-unix.csv\n"
    "  qvtext eol --to crlf -o memo.txt memo.txt\n"
    "  qvtext eol --to lf --to utf8 --from utf16 export.txt\n";

LineEnd lineEndNamed(std::string_view name) {
    if (name == "crlf") return LineEnd::CRLF;
    return name == "cr" ? LineEnd::CR : LineEnd::LF;
}

int runEol(const ParsedArguments& arguments, Console& console) {
    const TargetAndEncoding to = targetAndEncoding(arguments, kKinds);
    EolFilter filter(lineEndNamed(to.target));
    return runFilter(arguments, arguments.operands(), console,
                     filterSettings(arguments, to.encoding), "eol", filter);
}

const Subcommand kEol{
    .name = "eol",
    .summary = "Make every line end CR LF, LF or CR",
    .synopsis = "--to crlf|lf|cr [--to ENCODING] [--from ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runEol,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& eolCommand() { return kEol; }

}  // namespace qvtext
