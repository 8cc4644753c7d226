// Renaming and moving objects: both give an object a new name, in its own folder or in
// another of the same volume, without replacing what has that name.
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <string>

#include "Platform/Files/DiskFlush.h"
#include "Platform/Files/FileNames.h"
#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"

namespace qvplat {

namespace {

// Renames without replacing an object that has the new name.
OSErr renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return noErr;
    }
    if (errno != EINVAL && errno != ENOSYS) return lastFileStatus();
    // A file system that cannot refuse by itself: look first.
    struct stat existing {};
    if (lstat(to.c_str(), &existing) == 0) return dupFNErr;
    return callStatus(rename(from.c_str(), to.c_str()));
}

// The name a move gives: `destName`, or the object's own.
OSErr movedName(const ResolvedNode& node, CFStringRef destName, std::string& out) {
    if (!destName) {
        out = leafName(node.path);
        return noErr;
    }
    std::u16string name(static_cast<std::size_t>(CFStringGetLength(destName)), u'\0');
    CFStringGetCharacters(destName, CFRangeMake(0, CFStringGetLength(destName)),
                          reinterpret_cast<UniChar*>(name.data()));
    return fileSystemName(name, out);
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, TextEncoding,
                      FSRef* newRef) {
    if (!name && nameLength > 0) return paramErr;
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;
    if (node.path == "/") return paramErr;
    std::string newName;
    status = fileSystemName(
        std::u16string_view(reinterpret_cast<const char16_t*>(name), nameLength), newName);
    if (status != noErr) return status;

    std::string target = childPath(parentPath(node.path), newName);
    if (target != node.path) {
        status = renameWithoutReplacing(node.path, target);
        if (status != noErr) return status;
        NodeTable::the().moved(node.path, target);
    }
    if (newRef) makeReference(node.id, newRef);
    return noErr;
}

OSErr FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName,
                       FSRef* target, OptionBits options) {
    if (options & ~kFSFileOperationDoNotMoveAcrossVolumes) return paramErr;
    ResolvedNode node;
    ResolvedNode folder;
    OSErr status = resolveReference(source, node);
    if (status == noErr) status = resolveFolder(destDir, folder);
    if (status != noErr) return status;
    if (node.path == "/") return paramErr;
    // Moving to another volume would be a copy, which nothing here needs.
    if (node.status.st_dev != folder.status.st_dev) return diffVolErr;
    std::string name;
    status = movedName(node, destName, name);
    if (status != noErr) return status;

    std::string destination = childPath(folder.path, name);
    if (destination != node.path) {
        // The contents reach the disk before the new name does, so that a crash never
        // leaves the name on a file whose contents are not all there.
        if (S_ISREG(node.status.st_mode)) status = flushObject(node.path, 0);
        if (status == noErr) status = renameWithoutReplacing(node.path, destination);
        if (status != noErr) return status;
        NodeTable::the().moved(node.path, destination);
        status = flushFoldersOf(node.path, destination);
    }
    if (target) makeReference(node.id, target);
    return status;
}
