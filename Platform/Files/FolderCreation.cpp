#include "Platform/Files/FolderCreation.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "Platform/Files/FileStatus.h"

namespace qvplat {

namespace {

OSErr folderStatus(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return lastFileStatus();
    return S_ISDIR(status.st_mode) ? OSErr{noErr} : OSErr{errFSNotAFolder};
}

}  // namespace

OSErr findOrMakeFolder(const std::string& path, Boolean create, mode_t mode) {
    OSErr status = folderStatus(path);
    if (status != fnfErr || !create) return status;
    std::filesystem::path made;
    for (const std::filesystem::path& component : std::filesystem::path(path)) {
        made /= component;
        if (mkdir(made.c_str(), mode) != 0 && errno != EEXIST) return lastFileStatus();
    }
    return folderStatus(path);
}

}  // namespace qvplat
