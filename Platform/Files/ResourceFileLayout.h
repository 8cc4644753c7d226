#pragma once
// The fixed sizes and codes of the resource file format (ResourceFileFormat.md). Private to
// Platform/.

#include <cstdint>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat::resource_file {

constexpr std::uint32_t kMagic = 'QVRF';
constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kTypeEntrySize = 12;
constexpr std::uint32_t kResourceEntrySize = 16;
constexpr std::uint32_t kNoName = 0xFFFFFFFF;
constexpr std::size_t kMaxNameLength = 255;

}  // namespace qvplat::resource_file
