#pragma once
// qvtext hiragana: Japanese text to full width, with katakana as hiragana.

#include "Tools/qvtext/Subcommand.h"

namespace qvtext {

const Subcommand& hiraganaCommand();

}  // namespace qvtext
