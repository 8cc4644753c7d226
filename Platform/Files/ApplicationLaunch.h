#pragma once
// Starting an application that the caller names, with documents: an application bundle's
// program, a desktop entry's Exec line, or a program file named as the application. Each
// document reaches the program as an absolute path, so none reads as an option. Private to
// Platform/.

#include <filesystem>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// Starts the application with the documents (a desktop entry whose line takes one document
// starts once for each). kLSNotAnApplicationErr, kLSNoExecutableErr for a bundle without its
// program, kLSAppDoesNotClaimTypeErr for documents given to a desktop entry that takes none,
// or the status of the first start that fails.
OSStatus launchApplication(const std::filesystem::path& app,
                           const std::vector<std::filesystem::path>& documents);

}  // namespace qvplat
