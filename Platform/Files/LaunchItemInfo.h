#pragma once
// What kind of item a path names, as Launch Services reports it. Private to Platform/.

#include <filesystem>
#include <optional>

#include "Platform/Files/LaunchServices.h"

namespace qvplat {

// noErr with *info filled (extension owned by the caller), or the status of the failure.
OSStatus copyItemInfo(const std::filesystem::path& path, LSRequestedInfo which,
                      LSItemInfoRecord* info);
// An executable regular file or an application bundle.
bool isApplication(const std::filesystem::path& path);
// The program that starts the application at `path`, or kLSNotAnApplicationErr or
// kLSNoExecutableErr in *status.
std::optional<std::filesystem::path> applicationProgram(const std::filesystem::path& path,
                                                        OSStatus* status);

}  // namespace qvplat
