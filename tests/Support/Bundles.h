#pragma once
// Bundles opened by their folder, as the tests name them.

#include <filesystem>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace qvtest {

// The URL of `folder`, one reference the caller owns.
inline CFURLRef createFolderURL(const std::filesystem::path& folder) {
    const std::string& path = folder.native();
    return CFURLCreateFromFileSystemRepresentation(nullptr,
                                                   reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), true);
}

// The bundle at `folder`, one reference the caller owns; null when the folder holds none.
inline CFBundleRef createBundleAt(const std::filesystem::path& folder) {
    CFURLRef url = createFolderURL(folder);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
}

}  // namespace qvtest
