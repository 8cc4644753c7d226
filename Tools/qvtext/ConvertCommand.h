#pragma once
// qvtext convert: text from one Japanese encoding to another.

#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& convertCommand();
// The settings the options ask for; throws UsageError for a missing or unknown value.
ConvertSettings convertSettings(const ParsedArguments& arguments);

}  // namespace qvtext
