#pragma once
// Reading a whole regular file. Private to Platform/.

#include <filesystem>
#include <optional>
#include <vector>

namespace qvplat {

// The bytes of the regular file at `path`, or nothing with *error (when given) set to the
// errno value that stopped the read (EISDIR for anything but a regular file).
std::optional<std::vector<unsigned char>> readFileContents(const std::filesystem::path& path,
                                                           int* error = nullptr);

}  // namespace qvplat
