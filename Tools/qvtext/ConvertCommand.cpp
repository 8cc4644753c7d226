#include "Tools/qvtext/ConvertCommand.h"

#include <array>
#include <string>

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/Inputs.h"
#include "Tools/qvtext/Output.h"

namespace qvtext {

namespace {

constexpr std::array<OptionSpec, 4> kOptions{{
    {.longName = "from",
     .shortName = 'f',
     .valueName = "ENCODING",
     .help = "encoding of the input (required)"},
    {.longName = "to",
     .shortName = 't',
     .valueName = "ENCODING",
     .help = "encoding of the output (required)"},
    {.longName = "fallback",
     .valueName = "KIND",
     .help = "replace characters the output cannot represent: geta, box or question"},
    {.longName = "bom", .help = "begin UTF-8 or UTF-16 output with a byte-order mark"},
}};

constexpr std::string_view kDetails =
    "Encodings (names in any letter case; other names for each in brackets):\n"
    "  sjis         Shift-JIS as Windows writes it, code page 932 (shift_jis, shift-jis,\n"
    "               cp932, ms932, windows-31j); its user-defined area holds the carriers'\n"
    "               pictograms, as U+E000 to U+E757\n"
    "  macjapanese  the platform's Mac Japanese: here too code page 932 with the\n"
    "               user-defined area kept for pictograms, so the same bytes as sjis\n"
    "  eucjp        EUC-JP, as on Unix (euc-jp), with the vendor characters of code\n"
    "               page 932 (circled numbers, NEC and IBM kanji)\n"
    "  jis          ISO-2022-JP (iso-2022-jp), as in mail\n"
    "  utf8         UTF-8 (utf-8)\n"
    "  utf16        UTF-16 (utf-16); input: a byte-order mark decides the byte order, big-endian\n"
    "               without one; output: big-endian with a byte-order mark\n"
    "  utf16be      UTF-16 big-endian (utf-16be), utf16le little-endian (utf-16le): no\n"
    "  utf16le      byte-order mark is written unless --bom asks for one\n"
    "\n"
    "A byte-order mark (U+FEFF) at the very start of UTF-8 or UTF-16 input is a\n"
    "signature, not text: it is dropped on reading. --bom writes one at the start of\n"
    "UTF-8, UTF-16BE or UTF-16LE output. Anywhere else U+FEFF is a character like any\n"
    "other.\n"
    "\n"
    "A character the output encoding cannot represent stops the conversion with a\n"
    "message naming it and its place; nothing is dropped silently. --fallback replaces\n"
    "each such character instead: geta with U+3013 GETA MARK, box with U+25A1 WHITE\n"
    "SQUARE, question with '?' ('?' too where the chosen mark cannot be represented).\n"
    "Input that is not valid in its encoding always stops the conversion. Byte offsets\n"
    "and character numbers count from 0 within each file. Standard output receives what\n"
    "was converted up to the error; a file named by -o is left untouched.\n"
    "\n"
    "Examples:\n"
    "  qvtext convert --from sjis --to utf8 memo.txt > memo-utf8.txt\n"
    "  qvtext convert -f jis -t sjis -o mail.txt mail.eml\n"
    "  cat notes.txt | qvtext convert --from utf8 --to sjis --fallback geta\n"
    "  qvtext convert --from utf16 --to utf8 part1.txt part2.txt -o whole.txt\n";

Encoding requiredEncoding(const ParsedArguments& arguments, std::string_view option) {
    const auto name = arguments.value(option);
    if (!name) throw UsageError("--" + std::string(option) + " ENCODING is required");
    return encodingValue(*name, option);
}

int runConvert(const ParsedArguments& arguments, Console& console) {
    const ConvertSettings settings = convertSettings(arguments);
    Output output(arguments.value("output"), console.out);
    Converter converter(settings, output);
    const AllInputs all =
        forEachInput(arguments.operands(), console,
                     [&](std::istream& in, std::string_view name) { converter.convert(in, name); });
    converter.finish();
    return finishOutput(output, all);
}

const Subcommand kConvert{
    .name = "convert",
    .summary = "Convert text between the Japanese encodings",
    .synopsis = "--from ENCODING --to ENCODING [--fallback KIND] [-o FILE] [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runConvert,
};

}  // namespace

const Subcommand& convertCommand() { return kConvert; }

ConvertSettings convertSettings(const ParsedArguments& arguments) {
    ConvertSettings settings;
    settings.from = requiredEncoding(arguments, "from");
    settings.to = requiredEncoding(arguments, "to");
    if (arguments.has("bom")) {
        if (settings.to != Encoding::UTF8 && !isUTF16(settings.to)) {
            throw UsageError("--bom is for UTF-8 and UTF-16 output, not " +
                             std::string(nameOf(settings.to)));
        }
        settings.mark = ByteOrderMark::Written;
    }
    if (const auto name = arguments.value("fallback")) {
        settings.fallback = fallbackNamed(*name);
        // The name fallback is for pictograms and emoji, which have names to give.
        if (!settings.fallback || *settings.fallback == Fallback::Name) {
            throw UsageError("unknown fallback '" + std::string(*name) +
                             "' (known: geta, box, question)");
        }
    }
    return settings;
}

}  // namespace qvtext
