#include "Tools/qvtext/HiraganaCommand.h"

#include <array>

#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/WidthFilter.h"

namespace qvtext {

namespace {

constexpr std::array<OptionSpec, 2> kOptions{{kFromOption, kToEncodingOption}};

constexpr std::string_view kDetails =
    "Converts as 'qvtext width --to full' does (half-width katakana and ASCII letters,\n"
    "digits and signs to full width), then every katakana that has a hiragana to that\n"
    "hiragana: ｶﾀｶﾅ and カタカナ become かたかな. ヴ, ヵ and ヶ stay katakana.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext hiragana readings.csv > readings-hiragana.csv\n"
    "  qvtext hiragana --from utf8 --to sjis -o names.sjis names.txt\n";

int runHiragana(const ParsedArguments& arguments, Console& console) {
    const auto to = arguments.value("to");
    const FilterSettings settings =
        filterSettings(arguments, to ? std::optional(encodingValue(*to, "to")) : std::nullopt);
    WidthFilter filter(WidthForm::Hiragana);
    return runFilter(arguments, arguments.operands(), console, settings, "hiragana", filter);
}

const Subcommand kHiragana{
    .name = "hiragana",
    .summary = "Convert Japanese text to full width, katakana to hiragana",
    .synopsis = "[--from ENCODING] [--to ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runHiragana,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& hiraganaCommand() { return kHiragana; }

}  // namespace qvtext
