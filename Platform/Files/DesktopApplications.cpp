#include "Platform/Files/DesktopApplications.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "Platform/Files/ChildProcess.h"
#include "Platform/Files/SearchPath.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

constexpr auto kQueryLimit = std::chrono::seconds(5);

// The setting's folders, or the fallback's when it is unset or empty.
std::vector<fs::path> foldersOf(const char* setting, const char* fallback) {
    return splitSearchPath(setting && *setting ? setting : fallback);
}

// The first line the query program writes, when it succeeds.
std::optional<std::string> query(const std::vector<std::string>& arguments) {
    const char* setting = std::getenv("QV_MIME_QUERY");
    std::vector<std::string> argv = {setting && *setting ? setting : "xdg-mime"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProcessResult result = readProcessOutput(argv, kQueryLimit);
    if (result.exitStatus != 0) return std::nullopt;
    std::string line = result.output.substr(0, result.output.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

// $XDG_DATA_HOME/applications, then those of $XDG_DATA_DIRS.
std::optional<fs::path> findDesktopEntry(const std::string& id) {
    if (id.find('/') != std::string::npos || id.starts_with('.')) return std::nullopt;
    const char* home = std::getenv("HOME");
    std::string dataHome = home ? std::string(home) + "/.local/share" : "";
    std::vector<fs::path> folders = foldersOf(std::getenv("XDG_DATA_HOME"), dataHome.c_str());
    for (const fs::path& folder :
         foldersOf(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share")) {
        folders.push_back(folder);
    }
    std::error_code failed;
    for (const fs::path& folder : folders) {
        fs::path entry = folder / "applications" / id;
        if (fs::is_regular_file(entry, failed)) return entry;
    }
    return std::nullopt;
}

std::optional<std::string> execValue(const fs::path& entry) {
    std::ifstream in(entry);
    bool inMainGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('[')) inMainGroup = line.starts_with("[Desktop Entry]");
        if (inMainGroup && line.starts_with("Exec=")) return line.substr(5);
    }
    return std::nullopt;
}

// The first word of an Exec value: up to a space, or a double-quoted string in which a
// backslash escapes the next character.
std::string firstWord(std::string_view exec) {
    std::string word;
    if (!exec.starts_with('"')) return std::string(exec.substr(0, exec.find(' ')));
    for (std::size_t i = 1; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        word += exec[i];
    }
    return word;
}

std::optional<fs::path> inPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0 ? std::optional<fs::path>(program) : std::nullopt;
    }
    for (const fs::path& folder : foldersOf(std::getenv("PATH"), "/usr/local/bin:/usr/bin:/bin")) {
        fs::path candidate = folder / program;
        std::error_code failed;
        if (fs::is_regular_file(candidate, failed) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> programOfDesktopEntry(const fs::path& entry) {
    std::optional<std::string> exec = execValue(entry);
    if (!exec) return std::nullopt;
    std::string program = firstWord(*exec);
    if (program.empty()) return std::nullopt;
    return inPath(program);
}

std::optional<fs::path> defaultApplicationFor(const std::string& type) {
    std::optional<std::string> id = query({"query", "default", type});
    std::optional<fs::path> entry = id ? findDesktopEntry(*id) : std::nullopt;
    return entry ? programOfDesktopEntry(*entry) : std::nullopt;
}

std::optional<std::string> desktopFileType(const fs::path& file) {
    return query({"query", "filetype", file.string()});
}

}  // namespace qvplat
