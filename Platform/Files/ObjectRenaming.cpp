#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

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
