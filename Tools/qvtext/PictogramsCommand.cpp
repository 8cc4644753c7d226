#include "Tools/qvtext/PictogramsCommand.h"

#include <array>

#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/PictogramFilter.h"

namespace qvtext {

namespace {

constexpr std::array<std::string_view, 1> kForms{"box"};

constexpr std::array<OptionSpec, 2> kOptions{{
    targetOption("box", "what pictograms become (required); again: the output's ENCODING"),
    kFromOption,
}};

constexpr std::string_view kDetails =
    "Replaces every carrier pictogram, a Shift-JIS code from F040 to F9FC (in Unicode\n"
    "the private-use characters U+E000-U+E757), by the box □, whichever carrier's it is,\n"
    "so that the text can go where pictograms cannot. Other characters stay as they are.\n"
    "\n"
    "The output is in the input's encoding; a second --to names another one:\n"
    "--to box --to utf8.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext pictograms --to box mail.txt > mail-plain.txt\n"
    "  qvtext pictograms --to box --to utf8 -o memo.utf8.txt memo.txt\n";

int runPictograms(const ParsedArguments& arguments, Console& console) {
    const TargetAndEncoding to = targetAndEncoding(arguments, kForms);
    PictogramFilter filter;
    return runFilter(arguments, arguments.operands(), console,
                     filterSettings(arguments, to.encoding), "pictograms", filter);
}

const Subcommand kPictograms{
    .name = "pictograms",
    .summary = "Replace carrier pictograms by a box (□)",
    .synopsis = "--to box [--to ENCODING] [--from ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runPictograms,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& pictogramsCommand() { return kPictograms; }

}  // namespace qvtext
