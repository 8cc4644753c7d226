#pragma once
// Starting applications, and handing documents and URLs to the desktop's opener (the
// program QV_OPENER names, otherwise xdg-open). Private to Platform/.

#include <string>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Files/ChildProcess.h"

namespace qvplat {

// Starts the command's program; it runs on by itself.
OSStatus launchCommand(const Command& command);
// `target` is an absolute path or an absolute URL, so it never reads as an option.
OSStatus openWithDesktop(const std::string& target);

}  // namespace qvplat
