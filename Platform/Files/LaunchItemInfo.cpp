#include "Platform/Files/LaunchItemInfo.h"

#include <sys/stat.h>

#include <cerrno>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Files/DesktopApplications.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

bool isPackage(const fs::path& path) {
    std::error_code failed;
    return fs::is_directory(path, failed) &&
           fs::is_regular_file(path / "Contents" / "Info.plist", failed);
}

// The root, or a folder on another device than the folder holding it.
bool isMountPoint(const fs::path& path, const struct stat& info) {
    struct stat parent;
    if (stat((path / "..").c_str(), &parent) != 0) return false;
    return parent.st_dev != info.st_dev || parent.st_ino == info.st_ino;
}

LSItemInfoFlags kindFlags(const fs::path& path, const struct stat& link, const struct stat& info) {
    // A symbolic link is this platform's alias file, and like one it is a plain file.
    if (S_ISLNK(link.st_mode)) {
        return kLSItemInfoIsSymlink | kLSItemInfoIsAliasFile | kLSItemInfoIsPlainFile;
    }
    if (!S_ISDIR(info.st_mode)) {
        LSItemInfoFlags app =
            installedDesktopApplication(path) ? LSItemInfoFlags{kLSItemInfoIsApplication} : 0;
        return kLSItemInfoIsPlainFile | app;
    }
    LSItemInfoFlags flags = kLSItemInfoIsContainer;
    if (isPackage(path)) flags |= kLSItemInfoIsPackage;
    if (applicationBundle(path)) flags |= kLSItemInfoIsApplication;
    if (isMountPoint(path, info)) flags |= kLSItemInfoIsVolume;
    return flags;
}

LSItemInfoFlags basicFlags(const fs::path& path, const struct stat& link, const struct stat& info) {
    LSItemInfoFlags flags = kindFlags(path, link, info);
    if (path.filename().string().starts_with('.')) flags |= kLSItemInfoIsInvisible;
    return flags;
}

void typeAndCreator(const fs::path& path, const struct stat& info, LSItemInfoRecord* record) {
    if (Bundle* bundle = applicationBundle(path)) {
        CFBundleGetPackageInfo(bundle, &record->filetype, &record->creator);
        return;
    }
    FSRef ref;
    FSCatalogInfo catalog;
    if (!S_ISREG(info.st_mode) ||
        FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &catalog, nullptr, nullptr, nullptr) !=
            noErr) {
        return;
    }
    const auto* finder = reinterpret_cast<const FileInfo*>(catalog.finderInfo);
    record->filetype = finder->fileType;
    record->creator = finder->fileCreator;
}

CFStringRef copyExtension(const fs::path& path) {
    std::string extension = path.filename().extension().string();
    return extension.size() > 1 ? String::fromUTF8(extension.substr(1)) : nullptr;
}

}  // namespace

Bundle* applicationBundle(const fs::path& path) {
    if (!isPackage(path)) return nullptr;
    Bundle* bundle = Bundle::forFolder(path);
    UInt32 type = 0;
    CFBundleGetPackageInfo(bundle, &type, nullptr);
    return path.extension() == ".app" || type == 'APPL' ? bundle : nullptr;
}

bool isApplication(const fs::path& path) {
    return applicationBundle(path) || installedDesktopApplication(path);
}

OSStatus copyItemInfo(const fs::path& path, LSRequestedInfo which, LSItemInfoRecord* record) {
    struct stat link;
    struct stat info;
    if (lstat(path.c_str(), &link) != 0)
        return errno == ENOENT ? OSStatus{fnfErr} : OSStatus{ioErr};
    if (stat(path.c_str(), &info) != 0) info = link;  // a link to nothing is still a file
    *record = LSItemInfoRecord{};
    LSItemInfoFlags flags = basicFlags(path, link, info);
    if (which & (kLSRequestBasicFlagsOnly | kLSRequestAllFlags)) record->flags |= flags;
    if ((which & (kLSRequestAppTypeFlags | kLSRequestAllFlags)) &&
        (flags & kLSItemInfoIsApplication)) {
        record->flags |= kLSItemInfoIsNativeApp;
    }
    if (which & kLSRequestTypeCreator) typeAndCreator(path, info, record);
    if (which & kLSRequestExtension) record->extension = copyExtension(path);
    return noErr;
}

}  // namespace qvplat
