#pragma once
// A resource file built from a folder with one sub-folder per type, one file per resource
// (the layout is in ResourceFileFormat.md, "Building a file"). Private to Platform/.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Files/Resources.h"

namespace qvplat {

// Turns the files of one type with one extension into resources, for formats that a
// resource of the type holds in another form than files do.
struct ResourceConversion {
    ResType type;
    std::string extension;  // with its dot: ".wav"
    // The resource's bytes, or nothing with *error saying what is wrong with the file's.
    std::function<std::optional<std::vector<std::uint8_t>>(std::span<const std::uint8_t> file,
                                                           std::string* error)>
        convert;
};

// The file's bytes, or nothing with *error saying which entry of the folder is wrong. A file
// that one of `conversions` names is converted; any other becomes a resource unchanged.
std::optional<std::vector<std::uint8_t>> buildResourceFile(
    const std::filesystem::path& folder, std::string* error,
    std::span<const ResourceConversion> conversions = {});

}  // namespace qvplat
