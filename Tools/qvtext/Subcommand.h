#pragma once
// A subcommand of qvtext: its name, its options and help, and what runs it. The table of
// all of them is what the command line dispatches on and what the overview lists.

#include <span>
#include <string_view>

#include "Tools/qvtext/Console.h"
#include "Tools/qvtext/Options.h"

namespace qvtext {

struct Subcommand {
    std::string_view name;
    std::string_view summary;             // one line for the overview
    std::string_view synopsis;            // what follows "qvtext <name>" in the usage line
    std::span<const OptionSpec> options;  // its own; the common ones come with every command
    std::string_view details;             // the help after the options: encodings, examples
    // Runs with parsed arguments (never asked for --help or --version); returns the exit
    // status or throws UsageError or InputError.
    int (*run)(const ParsedArguments& arguments, Console& console);
    // Help that several commands share, after the details, and the examples after that.
    std::string_view notes = {};
    std::string_view examples = {};
    // The command's own exit statuses, in place of those every other command has.
    std::string_view exitStatus = {};
};

std::span<const Subcommand> subcommands();
const Subcommand* findSubcommand(std::string_view name);

}  // namespace qvtext
