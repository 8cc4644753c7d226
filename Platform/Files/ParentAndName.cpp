// FSSpec records: a folder by its directory id, and a name in it that may not exist yet.
#include <cstring>

#include "Platform/Files/FileNames.h"
#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Volumes.h"

namespace qvplat {

namespace {

// The folder a specification names by its volume and directory id.
OSErr resolveDirectoryID(FSVolumeRefNum vRefNum, SInt32 dirID, ResolvedNode& folder) {
    if (vRefNum != 0 && !volumeDevice(vRefNum)) return nsvErr;
    if (dirID == fsRtParID) return dirNFErr;
    FSRef ref;
    makeReference(static_cast<UInt32>(dirID), &ref);
    OSErr status = resolveFolder(&ref, folder);
    return status == errFSBadFSRef ? OSErr{dirNFErr} : status;
}

// The FSSpec of a folder itself: its name in its own folder.
OSErr folderSpecification(const ResolvedNode& folder, FSSpec& spec) {
    FSSpec made{};
    made.vRefNum = volumeRefNum(folder.status.st_dev, folder.path);
    made.parID = static_cast<SInt32>(parentID(folder));
    if (folder.path != "/") {
        OSErr status = macJapaneseName(leafName(folder.path), made.name);
        if (status != noErr) return status;
    }
    spec = made;
    return noErr;
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec) {
    if (!spec) return paramErr;
    ResolvedNode folder;
    OSErr status = resolveDirectoryID(vRefNum, dirID, folder);
    if (status != noErr) return status;
    if (!fileName || fileName[0] == 0) return folderSpecification(folder, *spec);

    std::string name;
    status = fileSystemName(fileName, name);
    if (status != noErr) return status;
    struct stat child {};
    status = callStatus(lstat(childPath(folder.path, name).c_str(), &child));
    if (status != noErr && status != fnfErr) return status;
    *spec = FSSpec{};
    spec->vRefNum = volumeRefNum(folder.status.st_dev, folder.path);
    spec->parID = dirID;
    std::memcpy(spec->name, fileName, fileName[0] + 1u);
    return status;
}

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
    if (!source || !newRef) return paramErr;
    ResolvedNode node;
    if (source->parID == fsRtParID && source->name[0] == 0) {
        OSErr status = resolvePath("/", node);
        if (status != noErr) return status;
        makeReference(node.id, newRef);
        return noErr;
    }
    ResolvedNode folder;
    OSErr status = resolveDirectoryID(source->vRefNum, source->parID, folder);
    if (status != noErr) return status;
    std::string name;
    status = fileSystemName(source->name, name);
    if (status != noErr) return status == errFSMissingName ? OSErr{bdNamErr} : status;
    status = resolvePath(childPath(folder.path, name), node);
    if (status != noErr) return status;
    makeReference(node.id, newRef);
    return noErr;
}
