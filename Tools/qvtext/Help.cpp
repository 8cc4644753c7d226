#include "Tools/qvtext/Help.h"

#include <algorithm>

namespace qvtext {

namespace {

constexpr std::string_view kExitStatus =
    "Exit status: 0 on success; 1 when an input cannot be read (the others are still\n"
    "read), is not valid in its encoding or holds a character the output cannot\n"
    "represent (the message names the file, the byte offset and line, and the bytes),\n"
    "when the output cannot be written, or when guess recognises no encoding; 2 for a\n"
    "usage error.\n";

std::string optionLabel(const OptionSpec& spec) {
    std::string label = spec.shortName ? std::string("-") + spec.shortName + ", " : "    ";
    label += "--" + std::string(spec.longName);
    if (!spec.valueName.empty()) label += " " + std::string(spec.valueName);
    return label;
}

void printOptions(std::ostream& out, std::span<const OptionSpec> own) {
    std::size_t width = 0;
    for (const auto table : {own, commonOptions()}) {
        for (const OptionSpec& spec : table) width = std::max(width, optionLabel(spec).size());
    }
    out << "Options:\n";
    for (const auto table : {own, commonOptions()}) {
        for (const OptionSpec& spec : table) {
            const std::string label = optionLabel(spec);
            out << "  " << label << std::string(width - label.size() + 2, ' ') << spec.help << '\n';
        }
    }
}

}  // namespace

void printOverview(std::ostream& out) {
    out << "Usage: qvtext COMMAND [OPTIONS] [FILE...]\n"
           "       qvtext --help | --version\n"
           "\n"
           "Japanese text on the command line. Each command reads the FILEs (standard\n"
           "input when none is given, or for '-') and writes standard output, or the file\n"
           "of -o, streaming, so input of any size needs little memory.\n"
           "\n"
           "Commands:\n";
    for (const Subcommand& command : subcommands()) {
        out << "  " << command.name << std::string(12 - command.name.size(), ' ') << command.summary
            << '\n';
    }
    out << "\nRun 'qvtext COMMAND --help' for a command's options and examples.\n\n" << kExitStatus;
}

void printHelp(const Subcommand& command, std::ostream& out) {
    out << "Usage: qvtext " << command.name << ' ' << command.synopsis << "\n\n"
        << command.summary << ".\n\n";
    printOptions(out, command.options);
    out << '\n' << command.details;
    for (const std::string_view more : {command.notes, command.examples}) {
        if (!more.empty()) out << '\n' << more;
    }
    out << '\n' << (command.exitStatus.empty() ? kExitStatus : command.exitStatus);
}

void printVersion(std::ostream& out) { out << "qvtext " << QV_VERSION << '\n'; }

std::string helpHint(const Subcommand* command) {
    if (!command) return "Try 'qvtext --help'.";
    return "Try 'qvtext " + std::string(command->name) + " --help'.";
}

}  // namespace qvtext
