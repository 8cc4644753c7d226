#pragma once
// Replacing a file's contents so that a crash never leaves a part of them. Private to
// Platform/.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace qvplat {

// Writes `bytes` to a temporary file beside `target`, flushes it to disk, renames it over
// `target` and flushes the folder, so readers see the old contents or the new, never a mix.
// False, with `target` untouched and no temporary file left, on any failure. The temporary
// is named and held as TemporaryOwner.h says; a successful write removes those that writers
// of the same target left when they died.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, mode_t mode);

}  // namespace qvplat
