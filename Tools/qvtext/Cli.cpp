#include "Tools/qvtext/Cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Help.h"
#include "Tools/qvtext/Progress.h"
#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

namespace {

int usageError(Console& console, const Subcommand* command, std::string_view message) {
    const std::string prefix = command ? std::string(command->name) + ": " : std::string();
    report(console.err, prefix + std::string(message));
    console.err << helpHint(command) << '\n';
    return kExitUsage;
}

int runSubcommand(const Subcommand& command, std::span<const std::string_view> args,
                  Console& console) {
    try {
        const ParsedArguments arguments = parseArguments(args, command.options);
        if (arguments.has("help")) {
            printHelp(command, console.out);
            return kExitSuccess;
        }
        if (arguments.has("version")) {
            printVersion(console.out);
            return kExitSuccess;
        }
        return command.run(arguments, console);
    } catch (const UsageError& error) {
        return usageError(console, &command, error.what());
    } catch (const InputError& error) {
        console.out.flush();
        report(console.err, error.what());
        return kExitBadInput;
    }
}

// What is left of standard input when it is a regular file; it may have been read in part
// before the program started.
std::optional<std::uint64_t> standardInputSize() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const off_t position = lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (position < 0 || position > status.st_size) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size - position);
}

}  // namespace

int run(std::span<const std::string_view> args, Console& console) {
    if (args.empty()) return usageError(console, nullptr, "no command given");
    const std::string_view first = args[0];
    if (first == "--help" || first == "-h") {
        printOverview(console.out);
        return kExitSuccess;
    }
    if (first == "--version") {
        printVersion(console.out);
        return kExitSuccess;
    }
    if (first == "help" && args.size() <= 2) {
        const Subcommand* command = args.size() == 2 ? findSubcommand(args[1]) : nullptr;
        if (args.size() == 2 && !command) {
            return usageError(console, nullptr, "unknown command '" + std::string(args[1]) + "'");
        }
        command ? printHelp(*command, console.out) : printOverview(console.out);
        return kExitSuccess;
    }
    const Subcommand* command = findSubcommand(first);
    if (!command) {
        const std::string what = first.starts_with('-') ? "unknown option '" : "unknown command '";
        return usageError(console, nullptr, what + std::string(first) + "'");
    }
    return runSubcommand(*command, args.subspan(1), console);
}

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Console console{.in = std::cin,
                    .out = std::cout,
                    .err = std::cerr,
                    .errIsTerminal = showsProgress(STDOUT_FILENO, STDERR_FILENO),
                    .inSize = standardInputSize()};
    const int status = run(args, console);
    // What was written must have reached standard output, help and version too.
    errno = 0;
    std::cout.flush();
    if (std::cout.fail()) {
        report(std::cerr, "write error: " + std::string(std::strerror(errno ? errno : EIO)));
        return status == kExitSuccess ? kExitBadInput : status;
    }
    return status;
}

}  // namespace qvtext
