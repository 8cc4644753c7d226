#pragma once
// qvtext width: Japanese text to half or full width.

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& widthCommand();

}  // namespace qvtext
