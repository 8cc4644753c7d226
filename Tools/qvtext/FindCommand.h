#pragma once
// qvtext find: the text engine's search over files, printed as grep -n prints matches.

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& findCommand();

}  // namespace qvtext
