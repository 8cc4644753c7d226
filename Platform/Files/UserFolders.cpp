#include "Platform/Files/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "Platform/CoreFoundation/FileContents.h"

namespace qvplat {

namespace {

std::optional<std::string> absoluteSetting(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::string(value);
}

// A value of user-dirs.dirs: "$HOME/..." or an absolute path in double quotes.
std::optional<std::string> userDirsValue(std::string_view quoted, const std::string& home) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string_view value = quoted.substr(1, quoted.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    if (value == kHome) return home;
    if (value.starts_with("$HOME/")) return home + std::string(value.substr(kHome.size()));
    if (value.starts_with('/')) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> documentsFromUserDirs(const std::string& home) {
    std::string config = absoluteSetting("XDG_CONFIG_HOME").value_or(home + "/.config");
    std::optional<std::vector<unsigned char>> bytes = readFileContents(config + "/user-dirs.dirs");
    if (!bytes) return std::nullopt;
    std::istringstream file(std::string(bytes->begin(), bytes->end()));
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    std::optional<std::string> found;
    for (std::string line; std::getline(file, line);) {
        if (!std::string_view(line).starts_with(kKey)) continue;
        // The last entry wins, as when the file is read by a shell.
        if (auto value = userDirsValue(std::string_view(line).substr(kKey.size()), home)) {
            found = value;
        }
    }
    return found;
}

}  // namespace

std::string homeFolder() {
    if (auto home = absoluteSetting("HOME")) return *home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "/";
}

std::string documentsFolder() {
    if (auto documents = absoluteSetting("XDG_DOCUMENTS_DIR")) return *documents;
    std::string home = homeFolder();
    return documentsFromUserDirs(home).value_or(home + "/Documents");
}

}  // namespace qvplat
