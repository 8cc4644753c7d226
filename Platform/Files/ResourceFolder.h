#pragma once
// A resource file built from a folder with one sub-folder per type, one file per resource
// (the layout is in ResourceFileFormat.md, "Building a file"). Private to Platform/.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvplat {

// The file's bytes, or nothing with *error saying which entry of the folder is wrong.
std::optional<std::vector<std::uint8_t>> buildResourceFile(const std::filesystem::path& folder,
                                                           std::string* error);

}  // namespace qvplat
