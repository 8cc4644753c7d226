#pragma once
// The help and version texts, made from the subcommand table.

#include <ostream>
#include <string>

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

void printOverview(std::ostream& out);
void printHelp(const Subcommand& command, std::ostream& out);
void printVersion(std::ostream& out);
// "Try 'qvtext convert --help'.": the line that follows a usage error.
std::string helpHint(const Subcommand* command);

}  // namespace qvtext
