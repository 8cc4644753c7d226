#pragma once
// Starting applications, and handing documents and URLs to the desktop's opener (the
// program QV_OPENER names, otherwise xdg-open). Private to Platform/.

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// Starts the program with the documents as its arguments; it runs on by itself.
OSStatus launchProgram(const std::filesystem::path& program,
                       const std::vector<std::filesystem::path>& documents);
// `target` is an absolute path or an absolute URL, so it never reads as an option.
OSStatus openWithDesktop(const std::string& target);

}  // namespace qvplat
