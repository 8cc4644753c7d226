// File references: the entry of an object in the node table, checked against the object now
// at the entry's path on every use.
#include "Platform/Files/FileReference.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Platform/Files/FileNames.h"
#include "Platform/Files/FileStatus.h"

namespace qvplat {

namespace {

// The reference's bytes: a mark that tells our references from garbage, then the id.
constexpr UInt32 kReferenceMark = 'QVfr';

struct ReferenceLayout {
    UInt32 mark;
    UInt32 id;
};
static_assert(sizeof(ReferenceLayout) <= sizeof(FSRef));

UInt32 referenceID(const FSRef& ref) {
    ReferenceLayout layout;
    std::memcpy(&layout, ref.hidden, sizeof layout);
    return layout.mark == kReferenceMark ? layout.id : 0;
}

}  // namespace

void makeReference(UInt32 id, FSRef* out) {
    *out = FSRef{};
    ReferenceLayout layout{.mark = kReferenceMark, .id = id};
    std::memcpy(out->hidden, &layout, sizeof layout);
}

OSErr resolveReference(const FSRef* ref, ResolvedNode& out) {
    if (!ref) return paramErr;
    UInt32 id = referenceID(*ref);
    Node* node = NodeTable::the().find(id);
    if (!node) return errFSBadFSRef;
    if (node->gone) return fnfErr;
    struct stat status {};
    if (lstat(node->path.c_str(), &status) != 0) return lastFileStatus();
    if (identityOf(status) != node->identity) return fnfErr;
    out = ResolvedNode{.id = id, .path = node->path, .status = status};
    return noErr;
}

OSErr resolveFolder(const FSRef* ref, ResolvedNode& out) {
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status == fnfErr) return dirNFErr;
    if (status != noErr) return status;
    if (!node.isFolder()) return dirNFErr;
    out = std::move(node);
    return noErr;
}

OSErr resolvePath(const std::string& path, ResolvedNode& out) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return lastFileStatus();
    UInt32 id = NodeTable::the().enter(identityOf(status), path);
    out = ResolvedNode{.id = id, .path = path, .status = status};
    return noErr;
}

OSErr parentOf(const ResolvedNode& node, ResolvedNode& parent) {
    return resolvePath(parentPath(node.path), parent);
}

UInt32 parentID(const ResolvedNode& node) {
    if (node.path == "/") return fsRtParID;
    ResolvedNode parent;
    return parentOf(node, parent) == noErr ? parent.id : 0;
}

std::string childPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string parentPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string_view leafName(const std::string& path) {
    if (path == "/") return {};
    return std::string_view(path).substr(path.rfind('/') + 1);
}

}  // namespace qvplat

using namespace qvplat;

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding, FSRef* newRef) {
    if (!newRef || (!name && nameLength > 0)) return paramErr;
    ResolvedNode folder;
    OSErr status = resolveFolder(parentRef, folder);
    if (status != noErr) return status;
    std::string fsName;
    status = fileSystemName(
        std::u16string_view(reinterpret_cast<const char16_t*>(name), nameLength), fsName);
    if (status != noErr) return status;
    ResolvedNode child;
    status = resolvePath(childPath(folder.path, fsName), child);
    if (status != noErr) return status;
    makeReference(child.id, newRef);
    return noErr;
}

OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2) {
    if (!ref1 || !ref2) return paramErr;
    Node* first = NodeTable::the().find(referenceID(*ref1));
    Node* second = NodeTable::the().find(referenceID(*ref2));
    if (!first || !second) return errFSBadFSRef;
    if (first == second) return noErr;
    return first->identity.device == second->identity.device ? errFSRefsDifferent : diffVolErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
    if (!path) return paramErr;
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;
    if (node.path.size() >= maxPathSize) return errFSBadBuffer;
    std::memcpy(path, node.path.c_str(), node.path.size() + 1);
    return noErr;
}

OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
    if (!path || !ref) return paramErr;
    if (path[0] == '\0') return fnfErr;
    std::unique_ptr<char, decltype(&std::free)> real(
        realpath(reinterpret_cast<const char*>(path), nullptr), &std::free);
    if (!real) return lastFileStatus();
    ResolvedNode node;
    OSErr status = resolvePath(real.get(), node);
    if (status != noErr) return status;
    makeReference(node.id, ref);
    if (isDirectory) *isDirectory = node.isFolder();
    return noErr;
}
