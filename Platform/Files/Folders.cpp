// The Folder Manager: the user's folders by type.
#include <cstdlib>
#include <memory>
#include <optional>

#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/FolderCreation.h"
#include "Platform/Files/TemporaryFolder.h"
#include "Platform/Files/UserFolders.h"
#include "Platform/Files/Volumes.h"

namespace qvplat {

namespace {

// The folders under Library are private, as the preferences in them are.
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kSharedFolderMode = 0777;

bool isDomain(FSVolumeRefNum vRefNum) {
    return vRefNum == 0 || (vRefNum >= kOnSystemDisk && vRefNum <= kUserDomain);
}

OSErr libraryFolder(const char* name, Boolean create, std::string& out) {
    std::string path = homeFolder() + "/Library/" + name;
    OSErr status = findOrMakeFolder(path, create, kPrivateFolderMode);
    if (status == noErr) out = path;
    return status;
}

OSErr userFolder(std::string path, Boolean create, mode_t mode, std::string& out) {
    OSErr status = findOrMakeFolder(path, create, mode);
    if (status == noErr) out = std::move(path);
    return status;
}

OSErr folderPath(FSVolumeRefNum vRefNum, OSType folderType, Boolean create, std::string& out) {
    switch (folderType) {
        case kCurrentUserFolderType:
            return userFolder(homeFolder(), false, 0, out);
        case kDocumentsFolderType:
            return userFolder(documentsFolder(), create, kSharedFolderMode, out);
        case kPreferencesFolderType:
            return libraryFolder("Preferences", create, out);
        case kCachedDataFolderType:
            return libraryFolder("Caches", create, out);
        case kApplicationSupportFolderType:
            return libraryFolder("Application Support", create, out);
        case kTemporaryFolderType: {
            std::optional<FSVolumeRefNum> volume;
            if (!isDomain(vRefNum)) volume = vRefNum;
            return findTemporaryFolder(volume, create, out);
        }
        default:
            return fnfErr;
    }
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                   FSRef* foundRef) {
    if (!foundRef) return paramErr;
    if (!isDomain(vRefNum) && !volumeDevice(vRefNum)) return nsvErr;
    std::string path;
    OSErr status = folderPath(vRefNum, folderType, createFolder, path);
    if (status != noErr) return status;
    // The folder itself, whatever links lead to it, so references to it compare equal.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return lastFileStatus();
    ResolvedNode node;
    status = resolvePath(real.get(), node);
    if (status != noErr) return status;
    makeReference(node.id, foundRef);
    return noErr;
}
