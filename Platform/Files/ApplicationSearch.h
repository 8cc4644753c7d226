#pragma once
// Finding applications in the applications folders by signature, bundle identifier or name.
// Private to Platform/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

struct ApplicationCriteria {
    OSType creator = 0;    // 0: any
    std::string bundleID;  // empty: any; compared ignoring ASCII case
    std::string name;      // empty: any; the file name, with or without ".app"
    bool empty() const { return !creator && bundleID.empty() && name.empty(); }
};

// QV_APPLICATIONS_PATH's folders when it is set, else $HOME/Applications and
// /usr/local/share/qv/Applications.
std::vector<std::filesystem::path> applicationFolders();
// The first match in the folders, in their order, then by name within each, then in the
// folders directly inside them.
std::optional<std::filesystem::path> findApplication(const ApplicationCriteria& criteria);

}  // namespace qvplat
