#pragma once
// Keeping a damaged file under a dated name beside it before it is replaced, so that what it
// held can still be recovered by hand. Private to Platform/.

#include <filesystem>
#include <optional>

namespace qvplat {

// Gives `file` a second name in its folder, "<name>.damaged-<UTC date and time>", with "-2",
// "-3", ... after it when that is taken; an existing name is never reused. The new name, or
// nothing (errno set) when none could be made. Replacing `file` afterwards leaves the old
// contents under the new name.
std::optional<std::filesystem::path> keepDamagedFile(const std::filesystem::path& file);

}  // namespace qvplat
