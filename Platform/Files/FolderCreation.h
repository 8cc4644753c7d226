#pragma once
// Making a folder and the folders above it that are missing. Private to Platform/.

#include <sys/types.h>

#include <string>

#include "Platform/Files/Files.h"

namespace qvplat {

// noErr when `path` is a folder (links followed) or was made, with `mode` for every folder
// made; errFSNotAFolder when something else stands there; fnfErr when it is missing and
// `create` is false.
OSErr findOrMakeFolder(const std::string& path, Boolean create, mode_t mode);

}  // namespace qvplat
