#pragma once
// Items described by text with menu metacharacters, as AppendMenu takes them.
// Private to Platform/.

#include <string_view>
#include <vector>

#include "Platform/HIToolbox/MenuItem.h"

namespace qvplat {

// The items of Mac Japanese `data`: ';' and Return end an item; '(' disables it; '!', '<',
// '/' and '^' take the byte after them as the mark, a style letter, the command key and the
// icon number; an item whose text is only '-' is a disabled separator. Bytes of double-byte
// characters are never metacharacters. Empty items are skipped.
std::vector<MenuItem> parseMenuText(std::string_view data);

}  // namespace qvplat
