// Aliases are symbolic links here: resolving one follows the link to what it names.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"

namespace qvplat {

namespace {

// Links followed before a chain counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

OSErr readLink(const std::string& path, std::string& out) {
    std::string target(PATH_MAX, '\0');
    ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return lastFileStatus();
    target.resize(static_cast<std::size_t>(length));
    out = std::move(target);
    return noErr;
}

// The path of what a link names: its folder part without links, its last component kept.
OSErr linkTarget(const std::string& link, std::string& out) {
    std::string target;
    OSErr status = readLink(link, target);
    if (status != noErr) return status;
    if (!target.starts_with('/')) target = childPath(parentPath(link), target);
    std::string leaf(leafName(target));
    bool leafIsName = !leaf.empty() && leaf != "." && leaf != "..";
    std::string folder = leafIsName ? parentPath(target) : target;
    std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
    if (!real) return lastFileStatus();
    out = leafIsName ? childPath(real.get(), leaf) : real.get();
    return noErr;
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder,
                         Boolean* wasAliased) {
    ResolvedNode node;
    OSErr status = resolveReference(theRef, node);
    if (status != noErr) return status;
    int followed = 0;
    while (S_ISLNK(node.status.st_mode) && (resolveAliasChains || followed == 0)) {
        if (++followed > kMaxLinks) return fnfErr;
        std::string target;
        status = linkTarget(node.path, target);
        if (status == noErr) status = resolvePath(target, node);
        if (status != noErr) return status;
    }
    makeReference(node.id, theRef);
    if (targetIsFolder) *targetIsFolder = node.isFolder();
    if (wasAliased) *wasAliased = followed > 0;
    return noErr;
}
