#include "Tools/qvtext/GuessCommand.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Inputs.h"
#include "Tools/qvtext/Output.h"

namespace qvtext {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

constexpr std::string_view kDetails =
    "Reads each input whole and prints the encoding it is likely in, with the name to\n"
    "give --from, and the kind of its line ends: LF, CR LF, CR, mixed (with the count of\n"
    "each) or none. The candidates are Shift-JIS, EUC-JP, UTF-8, ISO-2022-JP and UTF-16\n"
    "with or without a byte-order mark:\n"
    "  - each candidate reads the input as convert does: it is named only where\n"
    "    'qvtext convert --from' it converts the same bytes without error;\n"
    "  - a byte-order mark decides, when the rest converts in its encoding;\n"
    "  - UTF-16 without a mark must also look like text: ASCII's zero bytes, or the\n"
    "    high bytes of the kana and full-width ranges, in a quarter of its units;\n"
    "  - of those, the reading whose text is likeliest Japanese comes first: each\n"
    "    character costs what a model of real Japanese text gives it (kana, common\n"
    "    kanji and signs little; rare kanji, half-width kana more; controls and other\n"
    "    scripts much), and the reading that costs least in all wins.\n"
    "When another reading comes within 16 bits of the best, or the text is ASCII\n"
    "alone, every such candidate is named, likeliest first, and the line says it is\n"
    "ambiguous. Input that no candidate reads is \"binary or unknown\", and the exit\n"
    "status is 1. With more than one input, each line starts with the input's name.\n";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  qvtext guess phonebook.csv          Shift-JIS (sjis), CR LF\n"
    "  qvtext guess *.txt\n"
    "  qvtext guess - < export.txt\n";

std::string joined(const std::vector<Reading>& readings) {
    std::string names;
    for (const Reading reading : readings) {
        names += (names.empty() ? "" : " or ") + std::string(describe(reading));
    }
    return names;
}

Guess guessInput(std::istream& in, std::string_view name) {
    EncodingGuesser guesser;
    std::vector<char> buffer(kReadSize);
    errno = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        guesser.feed(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw fileError(name, std::generic_category().message(errno ? errno : EIO));
    return guesser.guess();
}

int runGuess(const ParsedArguments& arguments, Console& console) {
    Output output(arguments.value("output"), console.out);
    const bool named = arguments.operands().size() > 1;
    int status = kExitSuccess;
    const AllInputs all =
        forEachInput(arguments.operands(), console, [&](std::istream& in, std::string_view name) {
            const Guess guess = guessInput(in, name);
            if (guess.readings.empty()) status = kExitBadInput;
            const std::string prefix = named ? std::string(name) + ": " : std::string();
            output.write(prefix + describe(guess) + "\n");
        });
    const int written = finishOutput(output, all);
    return written == kExitSuccess ? status : written;
}

const Subcommand kGuess{
    .name = "guess",
    .summary = "Name the likely encoding and line ends of text",
    .synopsis = "[-o FILE] [FILE...]",
    .options = {},
    .details = kDetails,
    .run = runGuess,
    .examples = kExamples,
};

}  // namespace

const Subcommand& guessCommand() { return kGuess; }

std::string describe(const Guess& guess) {
    if (guess.readings.empty()) {
        return "binary or unknown (no encoding reads past byte " +
               std::to_string(guess.readableBytes) + ")";
    }
    std::string line = joined(guess.readings) + ", " + guess.lineEnds;
    if (!guess.ambiguity.empty()) line += " (ambiguous: " + guess.ambiguity + ")";
    return line;
}

}  // namespace qvtext
