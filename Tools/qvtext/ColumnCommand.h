#pragma once
// qvtext column: one comma-separated field of each line.

#include <string_view>

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& columnCommand();
// The field number N, from 0; throws UsageError for anything but a decimal number that
// fits.
int fieldIndex(std::string_view operand);

}  // namespace qvtext
