#include "Platform/Files/DesktopEntry.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>

#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/Files/SearchPath.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

using Keys = std::map<std::string, std::string, std::less<>>;

// The character that a string escape's letter (\s \n \t \r \\) stands for, or 0.
char escapedCharacter(char letter) {
    switch (letter) {
        case 's':
            return ' ';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

// A string value with its escapes undone; any other backslash stays, for the Exec line's
// own quoting to read.
std::string unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i] == '\\' && i + 1 < value.size() ? escapedCharacter(value[i + 1]) : 0;
        if (c) {
            text += c;
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::string_view withoutBlanks(std::string_view text) {
    while (text.starts_with(' ') || text.starts_with('\t')) text.remove_prefix(1);
    while (text.ends_with(' ') || text.ends_with('\t')) text.remove_suffix(1);
    return text;
}

// The keys of the [Desktop Entry] group, which must come first (after comments); nothing
// when it does not, when a line there is neither a comment nor a key, or a key repeats.
std::optional<Keys> mainGroup(std::string_view text) {
    Keys keys;
    bool seenGroup = false;
    bool inMainGroup = false;
    while (!text.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            bool isMain = line == "[Desktop Entry]";
            if (seenGroup == isMain) return std::nullopt;  // not first, or given twice
            seenGroup = true;
            inMainGroup = isMain;
            continue;
        }
        if (!seenGroup) return std::nullopt;
        if (!inMainGroup) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        // Blanks around the equals sign are not part of the key or the value.
        std::string_view key = withoutBlanks(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        while (value.starts_with(' ') || value.starts_with('\t')) value.remove_prefix(1);
        if (!keys.emplace(key, unescaped(value)).second) return std::nullopt;
    }
    if (!seenGroup) return std::nullopt;
    return keys;
}

// An absolute path to an executable file, or a bare name looked up in PATH; a relative path
// would be read against whatever the current folder happens to be.
std::optional<fs::path> findProgram(const std::string& program) {
    auto runnable = [](const fs::path& candidate) {
        std::error_code failed;
        return fs::is_regular_file(candidate, failed) && access(candidate.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) {
        if (program.starts_with('/') && runnable(program)) return fs::path(program);
        return std::nullopt;
    }
    for (const fs::path& folder : searchPathSetting("PATH", "/usr/local/bin:/usr/bin:/bin")) {
        if (folder.is_absolute() && runnable(folder / program)) return folder / program;
    }
    return std::nullopt;
}

std::string valueOf(const Keys& keys, std::string_view key) {
    auto found = keys.find(key);
    return found == keys.end() ? std::string() : found->second;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::parseApplication(std::string_view text,
                                                           const fs::path& file) {
    std::optional<Keys> keys = mainGroup(text);
    if (!keys || valueOf(*keys, "Type") != "Application" || valueOf(*keys, "Hidden") == "true") {
        return std::nullopt;
    }
    std::string tryExec = valueOf(*keys, "TryExec");
    if (!tryExec.empty() && !findProgram(tryExec)) return std::nullopt;
    std::optional<ExecLine> exec = ExecLine::parse(valueOf(*keys, "Exec"));
    std::optional<fs::path> program = exec ? findProgram(exec->program()) : std::nullopt;
    if (!program) return std::nullopt;
    ExecContext context{
        .name = valueOf(*keys, "Name"), .icon = valueOf(*keys, "Icon"), .entry = file.string()};
    return DesktopEntry(std::move(*exec), std::move(*program), std::move(context));
}

std::optional<DesktopEntry> DesktopEntry::readApplication(const fs::path& file) {
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file);
    if (!bytes) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return parseApplication(text, file);
}

std::optional<std::vector<Command>> DesktopEntry::commandsFor(
    const std::vector<fs::path>& documents) const {
    if (!documents.empty() && !exec_.takesDocuments()) return std::nullopt;
    std::vector<std::string> paths;
    for (const fs::path& document : documents) paths.push_back(fs::absolute(document).string());
    return exec_.commands(program_.string(), context_, paths);
}

}  // namespace qvplat
