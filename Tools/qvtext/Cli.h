#pragma once
// The command line: global --help and --version, then dispatch to a subcommand.

#include <span>
#include <string_view>

#include "Tools/qvtext/Console.h"

namespace qvtext {

// Runs the arguments that follow the program name; returns the exit status (0 done,
// 1 bad input, 2 usage).
int run(std::span<const std::string_view> args, Console& console);
int run(int argc, char** argv);

}  // namespace qvtext
