#include "Platform/Files/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/FolderCreation.h"
#include "Platform/Files/UserFolders.h"
#include "Platform/Files/Volumes.h"

namespace qvplat {

namespace {

struct Candidate {
    std::string anchor;  // must be on the volume for the folder to be tried
    std::string folder;
};

std::string sharedTemporaryFolder() {
    const char* setting = std::getenv("TMPDIR");
    return setting && setting[0] == '/' ? setting : "/tmp";
}

std::vector<Candidate> candidates(std::optional<FSVolumeRefNum> volume) {
    std::string home = homeFolder();
    std::string user = std::to_string(geteuid());
    std::vector<Candidate> list{{home, home + "/Library/Caches/TemporaryItems"}};
    if (!volume) return list;
    list.push_back({sharedTemporaryFolder(), sharedTemporaryFolder() + "/TemporaryItems-" + user});
    std::string root = volumeRoot(*volume);
    list.push_back({root, (root == "/" ? "" : root) + "/.TemporaryItems-" + user});
    return list;
}

bool onDevice(const std::string& path, dev_t device) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && status.st_dev == device;
}

// Others must not be able to put a file or a link where ours will be made.
OSErr checkPrivate(const std::string& folder) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) return lastFileStatus();
    bool isPrivate = S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
                     (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    return isPrivate ? OSErr{noErr} : OSErr{afpAccessDenied};
}

}  // namespace

OSErr findTemporaryFolder(std::optional<FSVolumeRefNum> volume, Boolean create, std::string& out) {
    std::optional<dev_t> device;
    if (volume) device = volumeDevice(*volume);
    if (volume && !device) return nsvErr;
    OSErr status = fnfErr;
    for (const Candidate& candidate : candidates(volume)) {
        if (device && !onDevice(candidate.anchor, *device)) continue;
        status = findOrMakeFolder(candidate.folder, create, 0700);
        if (status == noErr) status = checkPrivate(candidate.folder);
        // A link on the way may lead to another file system.
        if (status == noErr && device && !onDevice(candidate.folder, *device)) status = fnfErr;
        if (status == noErr) {
            out = candidate.folder;
            return noErr;
        }
    }
    return status;
}

}  // namespace qvplat
