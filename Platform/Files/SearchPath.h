#pragma once
// Colon-separated lists of folders, as PATH-like settings hold them. Private to Platform/.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qvplat {

// The folders of `list`, empty entries skipped.
inline std::vector<std::filesystem::path> splitSearchPath(std::string_view list) {
    std::vector<std::filesystem::path> folders;
    while (!list.empty()) {
        std::size_t colon = std::min(list.find(':'), list.size());
        if (colon > 0) folders.emplace_back(list.substr(0, colon));
        list.remove_prefix(std::min(colon + 1, list.size()));
    }
    return folders;
}

// The folders of the environment setting `name`, or of `fallback` when it is unset or empty.
inline std::vector<std::filesystem::path> searchPathSetting(const char* name,
                                                            std::string_view fallback) {
    const char* setting = std::getenv(name);
    return splitSearchPath(setting && *setting ? setting : fallback);
}

}  // namespace qvplat
