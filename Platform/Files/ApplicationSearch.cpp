#include "Platform/Files/ApplicationSearch.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Files/LaunchItemInfo.h"
#include "Platform/Files/SearchPath.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

bool matches(const fs::path& app, const ApplicationCriteria& criteria) {
    if (!criteria.name.empty() && app.filename() != criteria.name &&
        app.filename() != criteria.name + ".app") {
        return false;
    }
    if (!criteria.creator && criteria.bundleID.empty()) return true;
    // Signature and identifier are a bundle's; a bare program has neither.
    std::error_code failed;
    Bundle* bundle = fs::is_directory(app, failed) ? Bundle::forFolder(app) : nullptr;
    if (!bundle) return false;
    UInt32 creator = 0;
    CFBundleGetPackageInfo(bundle, nullptr, &creator);
    if (criteria.creator && creator != criteria.creator) return false;
    return criteria.bundleID.empty() ||
           equalIgnoringCase(String::toUTF8(bundle->identifier()), criteria.bundleID);
}

std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code failed;
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<fs::path> findIn(const fs::path& folder, const ApplicationCriteria& criteria,
                               int depth) {
    std::vector<fs::path> entries = sortedEntries(folder);
    for (const fs::path& entry : entries) {
        if (isApplication(entry) && matches(entry, criteria)) return entry;
    }
    if (depth == 0) return std::nullopt;
    std::error_code failed;
    for (const fs::path& entry : entries) {
        if (!fs::is_directory(entry, failed) || isApplication(entry)) continue;
        if (auto found = findIn(entry, criteria, depth - 1)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> applicationFolders() {
    const char* setting = std::getenv("QV_APPLICATIONS_PATH");
    if (!setting) {
        const char* home = std::getenv("HOME");
        std::vector<fs::path> folders;
        if (home && *home) folders.push_back(fs::path(home) / "Applications");
        folders.push_back("/usr/local/share/qv/Applications");
        return folders;
    }
    return splitSearchPath(setting);
}

std::optional<fs::path> findApplication(const ApplicationCriteria& criteria) {
    for (const fs::path& folder : applicationFolders()) {
        if (auto found = findIn(folder, criteria, 1)) return found;
    }
    return std::nullopt;
}

}  // namespace qvplat
