#include "Platform/Files/DesktopApplications.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Files/ChildProcess.h"
#include "Platform/Files/SearchPath.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

constexpr auto kQueryLimit = std::chrono::seconds(5);

// The first line the query program writes, when it succeeds.
std::optional<std::string> query(const std::vector<std::string>& arguments) {
    const char* setting = std::getenv("QV_MIME_QUERY");
    Command command = {setting && *setting ? setting : "xdg-mime"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProcessResult result = readProcessOutput(command, kQueryLimit);
    if (result.exitStatus != 0) return std::nullopt;
    std::string line = result.output.substr(0, result.output.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

// The entry's file for a desktop file ID ("mail.desktop"), in the first folder that has one.
std::optional<fs::path> findDesktopEntry(const std::string& id) {
    if (id.find('/') != std::string::npos || id.starts_with('.') || !id.ends_with(".desktop")) {
        return std::nullopt;
    }
    std::error_code failed;
    for (const fs::path& folder : desktopApplicationFolders()) {
        fs::path entry = folder / id;
        if (fs::is_regular_file(entry, failed)) return entry;
    }
    return std::nullopt;
}

bool isInside(const fs::path& item, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), item.begin(), item.end()).first ==
           folder.end();
}

}  // namespace

std::vector<fs::path> desktopApplicationFolders() {
    const char* home = std::getenv("HOME");
    std::string dataHome = home && *home ? std::string(home) + "/.local/share" : "";
    std::vector<fs::path> folders;
    for (const fs::path& data : searchPathSetting("XDG_DATA_HOME", dataHome)) {
        if (data.is_absolute()) folders.push_back(data / "applications");
    }
    for (const fs::path& data : searchPathSetting("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) {
        if (data.is_absolute()) folders.push_back(data / "applications");
    }
    return folders;
}

std::optional<DesktopEntry> installedDesktopApplication(const fs::path& file) {
    std::error_code failed;
    if (file.extension() != ".desktop" || !fs::is_regular_file(file, failed)) return std::nullopt;
    // Where the entry lies, not where a link leads: a link on a memory card into the
    // applications folders stays a document; a link placed in them is installed.
    fs::path absolute = fs::absolute(file, failed);
    fs::path place = failed ? fs::path() : fs::canonical(absolute.parent_path(), failed);
    if (failed) return std::nullopt;
    for (const fs::path& folder : desktopApplicationFolders()) {
        fs::path applications = fs::canonical(folder, failed);
        if (!failed && isInside(place, applications)) return DesktopEntry::readApplication(file);
    }
    return std::nullopt;
}

std::optional<fs::path> defaultApplicationFor(const std::string& type) {
    std::optional<std::string> id = query({"query", "default", type});
    std::optional<fs::path> entry = id ? findDesktopEntry(*id) : std::nullopt;
    if (!entry || !installedDesktopApplication(*entry)) return std::nullopt;
    return entry;
}

std::optional<std::string> desktopFileType(const fs::path& file) {
    // Absolute, so that a file named "--version" reaches the query as a file.
    std::error_code failed;
    fs::path absolute = fs::absolute(file, failed);
    if (failed || absolute.empty()) return std::nullopt;
    return query({"query", "filetype", absolute.string()});
}

}  // namespace qvplat
