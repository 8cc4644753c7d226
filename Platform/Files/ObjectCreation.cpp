// Creating files and folders, with their Finder information when it is given.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "Platform/Files/Catalog.h"
#include "Platform/Files/FileNames.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Volumes.h"

namespace qvplat {

namespace {

enum class NewObject { File, Folder };

struct Creation {
    const FSRef* parentRef;
    std::u16string_view name;
    FSCatalogInfoBitmap whichInfo;
    const FSCatalogInfo* catalogInfo;
    // A specification holds the name in Mac Japanese, so the name must have that form.
    bool wantsSpecification;
};

OSErr makeObject(const std::string& path, NewObject kind) {
    if (kind == NewObject::Folder) return callStatus(mkdir(path.c_str(), 0777));
    int descriptor = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0) return lastFileStatus();
    close(descriptor);
    return noErr;
}

void removeObject(const std::string& path, NewObject kind) {
    if (kind == NewObject::Folder) {
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// Makes the object and returns its node; nothing is left behind on failure.
OSErr create(const Creation& request, NewObject kind, ResolvedNode& made) {
    if (request.whichInfo & ~kFSCatInfoSettableInfo) return errFSBadInfoBitmap;
    if (request.whichInfo != kFSCatInfoNone && !request.catalogInfo) return paramErr;
    ResolvedNode folder;
    OSErr status = resolveFolder(request.parentRef, folder);
    if (status != noErr) return status;
    std::string name;
    status = fileSystemName(request.name, name);
    if (status != noErr) return status;
    Str255 macName;
    if (request.wantsSpecification && macJapaneseName(name, macName) != noErr) return bdNamErr;

    std::string path = childPath(folder.path, name);
    status = makeObject(path, kind);
    if (status != noErr) return status;
    ResolvedNode node;
    status = resolvePath(path, node);
    if (status == noErr && request.whichInfo != kFSCatInfoNone) {
        status = applyCatalogInfo(node, request.whichInfo, *request.catalogInfo);
    }
    if (status != noErr) {
        removeObject(path, kind);
        return status;
    }
    made = std::move(node);
    return noErr;
}

std::u16string_view nameView(UniCharCount length, const UniChar* name) {
    return {reinterpret_cast<const char16_t*>(name), length};
}

// The new object's specification: its name as given, in its folder.
void fillSpecification(const ResolvedNode& node, FSSpec& spec) {
    spec = FSSpec{};
    spec.vRefNum = volumeRefNum(node.status.st_dev, node.path);
    spec.parID = static_cast<SInt32>(parentID(node));
    macJapaneseName(leafName(node.path), spec.name);
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                          FSRef* newRef, FSSpecPtr newSpec) {
    if (!name && nameLength > 0) return paramErr;
    ResolvedNode node;
    Creation request{parentRef, nameView(nameLength, name), whichInfo, catalogInfo,
                     newSpec != nullptr};
    OSErr status = create(request, NewObject::File, node);
    if (status != noErr) return status;
    if (newRef) makeReference(node.id, newRef);
    if (newSpec) fillSpecification(node, *newSpec);
    return noErr;
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                               FSRef* newRef, FSSpecPtr newSpec, UInt32* newDirID) {
    if (!name && nameLength > 0) return paramErr;
    ResolvedNode node;
    Creation request{parentRef, nameView(nameLength, name), whichInfo, catalogInfo,
                     newSpec != nullptr};
    OSErr status = create(request, NewObject::Folder, node);
    if (status != noErr) return status;
    if (newRef) makeReference(node.id, newRef);
    if (newSpec) fillSpecification(node, *newSpec);
    if (newDirID) *newDirID = node.id;
    return noErr;
}
