#pragma once
// What an FSRef holds and how it finds its object again. Private to Platform/.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "Platform/Files/Files.h"
#include "Platform/Files/NodeTable.h"

namespace qvplat {

// An object a reference names, as it is now.
struct ResolvedNode {
    UInt32 id = 0;
    std::string path;
    struct stat status {};
    bool isFolder() const { return S_ISDIR(status.st_mode); }
};

// errFSBadFSRef for a reference this process never made, fnfErr when its object is gone or
// another object now stands at its path.
OSErr resolveReference(const FSRef* ref, ResolvedNode& out);
// The same, for a reference that must name a folder (dirNFErr otherwise).
OSErr resolveFolder(const FSRef* ref, ResolvedNode& out);
// The object at `path` (its last component not followed) as a node and its reference.
OSErr resolvePath(const std::string& path, ResolvedNode& out);
void makeReference(UInt32 id, FSRef* out);
// The reference to `node`'s parent folder: zero for the root, which has none.
OSErr parentOf(const ResolvedNode& node, ResolvedNode& parent);
// The id of the node's folder, fsRtParID for the root.
UInt32 parentID(const ResolvedNode& node);

// Paths made from a folder's path and a checked name, and taken apart again.
std::string childPath(const std::string& folder, const std::string& name);
std::string parentPath(const std::string& path);
std::string_view leafName(const std::string& path);

}  // namespace qvplat
