#pragma once
// qvtext guess: the likely encoding and line-end kind of each input.

#include <string>

#include "Tools/qvtext/EncodingGuesser.h"
#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& guessCommand();
// The line that tells a guess: "Shift-JIS (sjis), CR LF", with " (ambiguous: ...)" when
// more than one encoding remains, or "binary or unknown (...)".
std::string describe(const Guess& guess);

}  // namespace qvtext
