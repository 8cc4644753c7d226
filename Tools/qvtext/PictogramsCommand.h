#pragma once
// qvtext pictograms: carrier pictograms replaced by a plain box.

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& pictogramsCommand();

}  // namespace qvtext
