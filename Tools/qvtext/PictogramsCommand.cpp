#include "Tools/qvtext/PictogramsCommand.h"

#include <array>
#include <cstdio>
#include <memory>

#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "Tools/qvtext/EmojiMaps.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/Output.h"
#include "Tools/qvtext/PictogramFilter.h"

namespace qvtext {

namespace {

constexpr std::array<std::string_view, 2> kForms{"box", "emoji"};
constexpr std::array<std::string_view, 1> kSources{"emoji"};

constexpr std::array<OptionSpec, 5> kOptions{{
    targetOption("box|emoji", "what pictograms become; again: the output's ENCODING"),
    {.longName = "from",
     .shortName = 'f',
     .valueName = "ENCODING",
     .help = "encoding of the input (default: sjis); emoji: turn emoji into pictograms",
     .repeatable = true},
    {.longName = "carrier",
     .shortName = 'c',
     .valueName = "NAME",
     .help = "the carrier whose pictograms: docomo, au, softbank or willcom"},
    {.longName = "fallback",
     .valueName = "KIND",
     .help = "for a pictogram or emoji without a mapping: box, geta, question or name"},
    {.longName = "list", .help = "print the carrier's pictograms with their emoji and names"},
}};

constexpr std::string_view kDetails =
    "--to box replaces every carrier pictogram, a Shift-JIS code from F040 to F9FC (in\n"
    "Unicode the private-use characters U+E000-U+E757), by the box □, whichever\n"
    "carrier's it is, so that the text can go where pictograms cannot.\n"
    "\n"
    "--to emoji --carrier NAME writes each of that carrier's pictograms as the standard\n"
    "Unicode emoji that Unicode's EmojiSources.txt maps it to; the output is UTF-8 (or\n"
    "UTF-16: --to emoji --to utf16). --from emoji --carrier NAME does the reverse: emoji\n"
    "in UTF-8 (or --from emoji --from utf16) become that carrier's codes, in Shift-JIS\n"
    "unless --to names another encoding. A pictogram or emoji without a mapping stops the\n"
    "command with a message naming it, unless --fallback replaces it: box □, geta 〓,\n"
    "question ?, or name, its name in brackets ([GRINNING FACE], [docomo F9B1]).\n"
    "--list --carrier NAME prints the carrier's table: code, emoji, Unicode name.\n"
    "Other characters stay as they are.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext pictograms --to box mail.txt > mail-plain.txt\n"
    "  qvtext pictograms --to emoji --carrier docomo memo.txt > memo-emoji.txt\n"
    "  qvtext pictograms --from emoji --carrier au -o memo.sjis memo-emoji.txt\n"
    "  qvtext pictograms --list --carrier softbank\n";

// The text as it is: the maps of reading and writing do the work.
class Unchanged : public TextFilter {
public:
    void filter(std::string_view text, std::string& out) override { out += text; }
};

int carrierSet(const ParsedArguments& arguments) {
    const auto name = arguments.value("carrier");
    if (!name) throw UsageError("--carrier docomo|au|softbank|willcom is required");
    const int set = QV_SpecialChars::CarriorToCharset(std::string(*name).c_str());
    if (set < 0) {
        throw UsageError("unknown carrier '" + std::string(*name) +
                         "' (known: docomo, au, softbank, willcom)");
    }
    return set;
}

std::optional<Fallback> fallbackOption(const ParsedArguments& arguments) {
    const auto name = arguments.value("fallback");
    if (!name) return std::nullopt;
    const auto fallback = fallbackNamed(*name);
    if (!fallback) {
        throw UsageError("unknown fallback '" + std::string(*name) +
                         "' (known: box, geta, question, name)");
    }
    return fallback;
}

int listCarrier(const ParsedArguments& arguments, Console& console) {
    const int set = carrierSet(arguments);
    const QV_SpecCharSetRecord& record = QV_SpecCharSets()[static_cast<std::size_t>(set)];
    Output output(arguments.value("output"), console.out);
    for (int cell = 0; cell < record.count; ++cell) {
        const std::uint16_t code = record.codes[cell].code;
        const QV_SpecCharEmoji* emoji = QV_GetSpecCharEmoji(set, code);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", code);
        output.write(std::string(hex) + "\t" + (emoji ? emoji->emoji : "") + "\t" +
                     (emoji ? emoji->name : "(no emoji)") + "\n");
    }
    output.commit();
    return kExitSuccess;
}

bool isUnicode(Encoding encoding) { return encoding == Encoding::UTF8 || isUTF16(encoding); }

int runPictograms(const ParsedArguments& arguments, Console& console) {
    if (arguments.has("list")) return listCarrier(arguments, console);
    const TargetAndEncoding to = targetAndEncoding(arguments, kForms, "to", Target::Optional);
    const TargetAndEncoding from = targetAndEncoding(arguments, kSources, "from", Target::Optional);
    const bool fromEmoji = !from.target.empty();
    if (fromEmoji == !to.target.empty()) {
        throw UsageError(fromEmoji ? "--from emoji takes no --to box|emoji"
                                   : "--to box|emoji or --from emoji is required");
    }
    FilterSettings settings;
    settings.from = from.encoding.value_or(fromEmoji ? Encoding::UTF8 : Encoding::ShiftJIS);
    std::unique_ptr<CharacterMap> map;
    std::unique_ptr<TextFilter> filter;
    if (to.target == "box") {
        settings.to = to.encoding.value_or(settings.from);
        filter = std::make_unique<PictogramFilter>();
    } else if (fromEmoji) {
        if (!isUnicode(settings.from)) throw UsageError("emoji come in UTF-8 or UTF-16 input");
        settings.to = to.encoding.value_or(Encoding::ShiftJIS);
        map = std::make_unique<EmojiToPictograms>(carrierSet(arguments), fallbackOption(arguments));
        settings.readMap = map.get();
        filter = std::make_unique<Unchanged>();
    } else {
        settings.to = to.encoding.value_or(Encoding::UTF8);
        if (!isUnicode(settings.to)) throw UsageError("emoji go to UTF-8 or UTF-16 output");
        map = std::make_unique<PictogramsToEmoji>(carrierSet(arguments), fallbackOption(arguments));
        settings.writeMap = map.get();
        filter = std::make_unique<Unchanged>();
    }
    return runFilter(arguments, arguments.operands(), console, settings, "pictograms", *filter);
}

const Subcommand kPictograms{
    .name = "pictograms",
    .summary = "Box carrier pictograms (□), or turn them into emoji and back",
    .synopsis =
        "--to box|emoji | --from emoji [--carrier NAME] [--fallback KIND] [--to ENCODING] "
        "[--from ENCODING] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runPictograms,
    .notes = kFilterEncodings,
    .examples = kExamples,
};

}  // namespace

const Subcommand& pictogramsCommand() { return kPictograms; }

}  // namespace qvtext
