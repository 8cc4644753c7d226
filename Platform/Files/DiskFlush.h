#pragma once
// Making changes to files and folder entries reach the disk. Private to Platform/.

#include <string>

#include "Platform/Files/Files.h"

namespace qvplat {

// Flushes the file at `path` (not followed if a link), or the folder with `extraFlags`
// O_DIRECTORY.
OSErr flushObject(const std::string& path, int extraFlags);
// Flushes the folders holding the objects at `first` and `second`, once if it is one folder:
// the entries that a rename or an exchange changed.
OSErr flushFoldersOf(const std::string& first, const std::string& second);

}  // namespace qvplat
