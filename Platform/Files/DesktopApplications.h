#pragma once
// The desktop's applications: the desktop entries installed in its applications folders,
// and the one that the mime query program (QV_MIME_QUERY, otherwise xdg-mime) names as the
// default for a type. Private to Platform/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/DesktopEntry.h"

namespace qvplat {

// $XDG_DATA_HOME/applications (otherwise $HOME/.local/share/applications), then the
// applications folders of $XDG_DATA_DIRS (otherwise /usr/local/share:/usr/share).
std::vector<std::filesystem::path> desktopApplicationFolders();
// The application of a ".desktop" file inside one of those folders; a desktop entry
// anywhere else (on a memory card, in a download) is a document.
std::optional<DesktopEntry> installedDesktopApplication(const std::filesystem::path& file);

// The desktop entry file of the default application for a MIME type ("text/plain") or a URL
// scheme's type ("x-scheme-handler/mailto").
std::optional<std::filesystem::path> defaultApplicationFor(const std::string& type);
// The MIME type the desktop gives the file.
std::optional<std::string> desktopFileType(const std::filesystem::path& file);

}  // namespace qvplat
