#pragma once
// Reads the map of a resource file (ResourceFileFormat.md), checking every offset and length
// against the file before reading through it. Private to Platform/.

#include <cstdint>
#include <span>

#include "Platform/Files/ResourceMap.h"

namespace qvplat {

// noErr with *map filled, or eofErr (truncated) or mapReadErr (damaged) with *map untouched.
OSErr readResourceMap(std::span<const std::uint8_t> file, ResourceMap* map);

}  // namespace qvplat
