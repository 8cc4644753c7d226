#include "Platform/Files/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "Platform/CoreFoundation/TemporaryOwner.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/FolderCreation.h"
#include "Platform/Files/NodeTable.h"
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

// Each of this process's own folders stays open and held in use for as long as it runs.
OSErr holdFolder(const std::string& folder) {
    static std::map<std::string, int> held;
    struct stat now {};
    if (stat(folder.c_str(), &now) != 0) return lastFileStatus();
    auto found = held.find(folder);
    struct stat opened {};
    if (found != held.end() && fstat(found->second, &opened) == 0 &&
        identityOf(opened) == identityOf(now)) {
        return noErr;
    }
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return lastFileStatus();
    if (!holdInUse(descriptor)) {
        close(descriptor);
        return lastFileStatus();
    }
    // A folder made again after someone removed it: the old one is held no longer.
    if (found != held.end()) close(found->second);
    held[folder] = descriptor;
    return noErr;
}

// The folders that processes no longer running left in `shared`. Loose files, whose owners
// are unknown, are left alone.
void removeAbandonedFolders(const std::string& shared) {
    std::vector<std::string> owners;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(shared, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isOwner(name) && name != currentOwner()) owners.push_back(std::move(name));
    }
    for (const std::string& owner : owners) removeIfAbandoned(shared + "/" + owner, owner);
}

// This process's own folder in `shared`, the candidate folder found for the volume.
OSErr ownFolder(const std::string& shared, Boolean create, std::string& out) {
    removeAbandonedFolders(shared);
    std::string own = shared + "/" + currentOwner();
    OSErr status = findOrMakeFolder(own, create, 0700);
    if (status == noErr) status = checkPrivate(own);
    if (status == noErr) status = holdFolder(own);
    if (status == noErr) out = own;
    return status;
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
        if (status == noErr) status = ownFolder(candidate.folder, create, out);
        if (status == noErr) return noErr;
    }
    return status;
}

}  // namespace qvplat
