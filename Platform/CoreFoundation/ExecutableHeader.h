#pragma once
// Whether an executable's ELF header fits this process. Private to Platform/.

#include <filesystem>
#include <optional>
#include <string>

namespace qvplat {

// Why the file cannot be loaded into this process, judged by its ELF header alone: it is no
// ELF shared object, or it is built for another machine, word size or byte order. The text
// starts with the file's name. Nothing when it fits: the loader then has the last word.
std::optional<std::string> executableMismatch(const std::filesystem::path& file);

}  // namespace qvplat
