#pragma once
// What the commands that filter text share: the options for the encodings of
// input and output, and the run over the inputs into the output.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/qvtext/Console.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/FilterPipeline.h"
#include "Tools/qvtext/Options.h"
#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

inline constexpr OptionSpec kFromOption{.longName = "from",
                                        .shortName = 'f',
                                        .valueName = "ENCODING",
                                        .help = "encoding of the input (default: sjis)"};
inline constexpr OptionSpec kToEncodingOption{
    .longName = "to",
    .shortName = 't',
    .valueName = "ENCODING",
    .help = "encoding of the output (default: that of the input)"};

// What the help of every filter says about encodings.
inline constexpr std::string_view kFilterEncodings =
    "The command works in the input's own encoding (--from, sjis by default): what it\n"
    "changes it changes there, and characters Shift-JIS lacks (é, emoji) pass through as\n"
    "they are; only output in an encoding that lacks them refuses them. Shift-JIS input\n"
    "is taken as it is, byte for byte. Encodings: sjis, macjapanese, eucjp, jis, utf8,\n"
    "utf16, utf16be, utf16le and their other names (see 'qvtext convert --help').\n";

// The encoding `name`; throws UsageError naming `option` for an unknown one.
Encoding encodingValue(std::string_view name, std::string_view option);

// A --to that names both what the command makes (one of `targets`) and, when given a
// second time, the output's encoding, in either order: "--to half --to utf8".
struct TargetAndEncoding {
    std::string target;
    std::optional<Encoding> encoding;
};
// Throws UsageError when either is named twice or unknown, or the target is missing and
// required. `option` is "to", or "from" for a command that takes targets there too.
enum class Target { Required, Optional };
TargetAndEncoding targetAndEncoding(const ParsedArguments& arguments,
                                    std::span<const std::string_view> targets,
                                    std::string_view option = "to",
                                    Target target = Target::Required);
// Its option table entry; `help` names the targets.
constexpr OptionSpec targetOption(std::string_view valueName, std::string_view help) {
    return {.longName = "to",
            .shortName = 't',
            .valueName = valueName,
            .help = help,
            .repeatable = true};
}

// The settings of --from and of the output's encoding (the input's without one).
FilterSettings filterSettings(const ParsedArguments& arguments, std::optional<Encoding> to);

// Filters `inputs` (operands; standard input when empty) into the output of -o; returns
// the exit status or throws as the pipeline does.
int runFilter(const ParsedArguments& arguments, const std::vector<std::string>& inputs,
              Console& console, const FilterSettings& settings, std::string_view command,
              TextFilter& filter);

}  // namespace qvtext
