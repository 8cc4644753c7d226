#include "Tools/qvtext/FindCommand.h"

#include <array>
#include <vector>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterCommand.h"
#include "Tools/qvtext/FilterInput.h"
#include "Tools/qvtext/FindOutput.h"
#include "Tools/qvtext/Inputs.h"
#include "Tools/qvtext/MatchFinder.h"
#include "Tools/qvtext/Output.h"
#include "Tools/qvtext/TextDecoder.h"
#include "Tools/qvtext/TextEncoder.h"

namespace qvtext {

namespace {

// As grep: something matched, nothing did, or an error (a usage error too).
constexpr int kExitMatched = 0;
constexpr int kExitNoMatch = 1;
constexpr int kExitError = 2;

constexpr std::array<OptionSpec, 6> kOptions{{
    {.longName = "ignore",
     .valueName = "CLASSES",
     .help = "pass over characters of CLASSES: punct,space,pictograms"},
    {.longName = "backward", .help = "search each input from its end, last match first"},
    {.longName = "count", .shortName = 'c', .help = "print each input's number of matches only"},
    {.longName = "columns", .help = "print the match's byte and character column too"},
    kFromOption,
    {.longName = "to",
     .shortName = 't',
     .valueName = "ENCODING",
     .help = "encoding of the lines printed (default: that of the input)"},
}};

constexpr std::string_view kDetails =
    "Finds KEY in each input as the memo editor's find does, and prints each line a match\n"
    "touches once, as grep -n does: the input's name (with more than one input), the line\n"
    "number and the line. With --columns the line number is followed by the byte column\n"
    "of the match in the line as printed and its character column (a pictogram is one\n"
    "character), both from 1; a line a match continues onto has column 1. Matches do not\n"
    "overlap: forward the leftmost one is taken first, backward the rightmost; a match\n"
    "never begins or ends inside a two-byte character. Lines end at LF, CR LF or CR.\n"
    "\n"
    "--ignore passes over characters of the text, so that a key such as 0901234 matches\n"
    "090-1234, 090 1234 or (090)1234; the match covers what was passed over, but never\n"
    "begins or ends with it. The classes:\n"
    "  space       tab, line feed, carriage return, space, the full-width space (U+3000);\n"
    "              so a match may run on over line ends\n"
    "  punct       ! \" # $ % & ' ( ) * + - / < > ? @ [ \\ ] { | } ~ (one-byte only);\n"
    "              comma, full stop, colon, semicolon, =, ^, _ and ` are kept\n"
    "  pictograms  every two-byte character with a lead byte F0-F9: all carriers'\n"
    "              pictograms, F040-F9FC (U+E000-U+E757), whichever set they are of\n"
    "KEY itself is used as given: a character of a class in it matches only a character\n"
    "that is not passed over. KEY is read as UTF-8, as a terminal types it, and searched\n"
    "for in Shift-JIS, byte for byte.\n"
    "\n"
    "Each input is read in its encoding (--from, default sjis) and searched as Shift-JIS;\n"
    "forward it streams, keeping only the lines a match may still span; --backward reads\n"
    "each input whole. The lines are printed in the input's encoding (UTF-8 for UTF-16\n"
    "input) or that of --to, which must keep ASCII as ASCII: sjis, macjapanese, jis or utf8.\n"
    "Names and numbers are printed as they are.\n";

constexpr std::string_view kExitStatus =
    "Exit status, as grep's: 0 when a match was found, 1 when none was, 2 for an error\n"
    "(an input that cannot be read or is not valid in its encoding, which is reported\n"
    "before the next input is searched, or a usage error).\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext find --ignore punct,space 0901234 phonebook.csv\n"
    "  qvtext find --ignore pictograms --columns --to utf8 東京 memo.txt\n"
    "  qvtext find --count --from utf8 会議 *.txt\n"
    "  qvtext find --backward --ignore space,punct,pictograms 予約 mail.txt\n";

qvplat::PassedOver passedOver(const ParsedArguments& arguments) {
    qvplat::PassedOver classes;
    const auto value = arguments.value("ignore");
    if (!value) return classes;
    std::string_view rest = *value;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (name == "space") {
            classes.blanks = true;
        } else if (name == "punct") {
            classes.punctuation = true;
        } else if (name == "pictograms") {
            classes.pictograms = true;
        } else {
            throw UsageError("unknown class '" + std::string(name) +
                             "' for --ignore (known: punct, space, pictograms)");
        }
        if (comma == std::string_view::npos) return classes;
        rest.remove_prefix(comma + 1);
    }
}

std::string keyInShiftJIS(std::string_view key) {
    if (key.empty()) throw UsageError("KEY is empty");
    const Piece piece{.bytes = key, .offset = 0, .start = CharacterScanner(Encoding::UTF8)};
    const Decoded decoded = TextDecoder(Encoding::UTF8).decode(piece);
    if (decoded.badByte) throw UsageError("KEY is not valid UTF-8");
    std::string bytes;
    if (TextEncoder(Encoding::ShiftJIS).encode(decoded.text, bytes) != decoded.text.size()) {
        throw UsageError("KEY holds a character Shift-JIS lacks");
    }
    return bytes;
}

Encoding outputEncoding(const ParsedArguments& arguments, Encoding from) {
    const auto to = arguments.value("to");
    if (!to) return isUTF16(from) ? Encoding::UTF8 : from;
    const Encoding encoding = encodingValue(*to, "to");
    if (isUTF16(encoding)) {
        throw UsageError("--to cannot be UTF-16: the lines follow names and numbers in ASCII");
    }
    return encoding;
}

int runFind(const ParsedArguments& arguments, Console& console) {
    const std::vector<std::string>& operands = arguments.operands();
    if (operands.empty()) throw UsageError("KEY is required");
    const FindSettings settings{.key = keyInShiftJIS(operands.front()),
                                .passedOver = passedOver(arguments),
                                .backward = arguments.has("backward")};
    const Encoding from = filterSettings(arguments, std::nullopt).from;
    const FindFormat format{.names = operands.size() > 2,
                            .columns = arguments.has("columns"),
                            .to = outputEncoding(arguments, from)};
    const bool counting = arguments.has("count");
    // Each input on its own, so that one that cannot be read stops only itself.
    std::vector<std::vector<std::string>> inputs;
    for (auto operand = operands.begin() + 1; operand != operands.end(); ++operand) {
        inputs.push_back({*operand});
    }
    if (inputs.empty()) inputs.emplace_back();

    bool matched = false;
    bool failed = false;
    try {
        Output output(arguments.value("output"), console.out);
        FindOutput printer(format, output);
        MatchFinder finder(settings, [&](const MatchedLine& line) {
            if (!counting) printer.line(line);
        });
        FilterInput reader(from, finder);
        for (const std::vector<std::string>& input : inputs) {
            try {
                forEachInput(input, console, [&](std::istream& in, std::string_view name) {
                    printer.startInput(name);
                    try {
                        reader.read(in, name);
                    } catch (const InputError&) {
                        finder.finish();  // what came before the error is searched
                        throw;
                    }
                    const std::uint64_t found = finder.finish();
                    matched = matched || found > 0;
                    if (counting) printer.count(found);
                });
            } catch (const InputError& error) {
                console.out.flush();
                report(console.err, error.what());
                failed = true;
            }
        }
        printer.finish();
        if (!failed) output.commit();
    } catch (const InputError& error) {
        console.out.flush();
        report(console.err, error.what());
        return kExitError;
    }
    if (failed) return kExitError;
    return matched ? kExitMatched : kExitNoMatch;
}

const Subcommand kFind{
    .name = "find",
    .summary = "Find a key, passing over punctuation, spaces or pictograms if asked",
    .synopsis =
        "[--ignore CLASSES] [--backward] [--count] [--columns] [-f ENCODING]\n"
        "                   [-t ENCODING] [-o FILE] KEY [FILE...]",
    .options = kOptions,
    .details = kDetails,
    .run = runFind,
    .examples = kExamples,
    .exitStatus = kExitStatus,
};

}  // namespace

const Subcommand& findCommand() { return kFind; }

}  // namespace qvtext
