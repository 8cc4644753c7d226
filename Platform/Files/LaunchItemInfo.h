#pragma once
// What kind of item a path names, as Launch Services reports it. Private to Platform/.

#include <filesystem>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/Files/LaunchServices.h"

namespace qvplat {

// noErr with *info filled (extension owned by the caller), or the status of the failure.
OSStatus copyItemInfo(const std::filesystem::path& path, LSRequestedInfo which,
                      LSItemInfoRecord* info);
// An application bundle or a desktop entry installed in the desktop's applications folders.
// An executable file is not one by itself: memory cards' file systems mark every file
// executable, and a document is opened, never run.
bool isApplication(const std::filesystem::path& path);
// The bundle when `path` is an application bundle, else null.
Bundle* applicationBundle(const std::filesystem::path& path);

}  // namespace qvplat
