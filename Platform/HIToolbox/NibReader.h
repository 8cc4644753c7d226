#pragma once
// Reading a nib file's XML into the document it describes. Private to Platform/.

#include <optional>
#include <span>
#include <string>

#include "Platform/HIToolbox/NibDocument.h"

namespace qvplat {

// Elements nested deeper than this are refused, so a hostile file cannot exhaust the stack of
// the code that makes its views and menus.
inline constexpr std::size_t kMaxNibDepth = 32;

// The document, or nothing with *error (when given) saying what is wrong and on which line.
std::optional<NibDocument> readNib(std::span<const unsigned char> xml, std::string* error);

}  // namespace qvplat
