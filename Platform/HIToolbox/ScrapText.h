#pragma once
// The two text flavours of the scrap, each made from the other. Private to Platform/.

#include <optional>
#include <span>
#include <string>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// 'TEXT' as 'utxt'; none when the bytes are not Mac Japanese text.
std::optional<std::string> unicodeFlavorOf(std::span<const UInt8> text);
// 'utxt' as 'TEXT'; none for an odd number of bytes.
std::optional<std::string> textFlavorOf(std::span<const UInt8> unicode);

}  // namespace qvplat
