#include "Tools/qvtext/WidthCommand.h"

#include <array>

#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/WidthFilter.h"

namespace qvtext {

namespace {

constexpr std::array<std::string_view, 2> kWidths{"half", "full"};

constexpr std::array<OptionSpec, 2> kOptions{{
    targetOption("half|full", "the width (required); again: the output's ENCODING"),
    kFromOption,
}};

constexpr std::string_view kDetails =
    "Widths:\n"
    "  half  full-width Roman letters, digits and signs to ASCII; full-width katakana\n"
    "        and hiragana to half-width katakana, a voiced kana to the kana and its\n"
    "        sound mark (ガ becomes ｶﾞ)\n"
    "  full  ASCII letters, digits, signs and the space to full width (\" and ' become\n"
    "        ” and ’); half-width katakana to full-width katakana, a kana and the sound\n"
    "        mark after it as one (ｶﾞ becomes ガ)\n"
    "Other characters, line ends among them, stay as they are.\n"
    "\n"
    "The output is in the input's encoding; a second --to names another one:\n"
    "--to half --to utf8.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext width --to full phonebook.csv > phonebook-full.csv\n"
    "  qvtext width --to half -o memo.txt memo.txt\n"
    "  qvtext width --to half --to utf8 --from utf16 contacts.txt\n";

int runWidth(const ParsedArguments& arguments, Console& console) {
    const TargetAndEncoding to = targetAndEncoding(arguments, kWidths);
    WidthFilter filter(to.target == "half" ? WidthForm::Half : WidthForm::Full);
    return runFilter(arguments, arguments.operands(), console,
                     filterSettings(arguments, to.encoding), "width", filter);
}

const Subcommand kWidth{
    .name = "width",
    .summary = "Convert Japanese text to half-width or full-width forms",
    .synopsis = "--to half|full [--to ENCODING] [--from ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runWidth,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& widthCommand() { return kWidth; }

}  // namespace qvtext
