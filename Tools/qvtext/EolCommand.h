#pragma once
// qvtext eol: every line end of a text made one kind.

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& eolCommand();

}  // namespace qvtext
