#pragma once
// The desktop's default applications: the desktop entry that the mime query program
// (QV_MIME_QUERY, otherwise xdg-mime) names for a type, and the program that entry runs.
// Private to Platform/.

#include <filesystem>
#include <optional>
#include <string>

namespace qvplat {

// For a MIME type ("text/plain") or a URL scheme's type ("x-scheme-handler/mailto").
std::optional<std::filesystem::path> defaultApplicationFor(const std::string& type);
// The MIME type the desktop gives the file.
std::optional<std::string> desktopFileType(const std::filesystem::path& file);

// The program of a desktop entry's Exec key: its first word, found in PATH when it names no
// folder. Exposed for tests.
std::optional<std::filesystem::path> programOfDesktopEntry(const std::filesystem::path& entry);

}  // namespace qvplat
