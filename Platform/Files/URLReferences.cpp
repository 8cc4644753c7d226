// File URLs and file references, both ways.
#include <climits>

#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/Files/FileReference.h"

using namespace qvplat;

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
    if (!url || !fsRef) return false;
    UInt8 path[PATH_MAX];
    if (!CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) return false;
    return FSPathMakeRef(path, fsRef, nullptr) == noErr;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* fsRef) {
    ResolvedNode node;
    if (resolveReference(fsRef, node) != noErr) return nullptr;
    return CFURLCreateFromFileSystemRepresentation(
        allocator, reinterpret_cast<const UInt8*>(node.path.data()),
        static_cast<CFIndex>(node.path.size()), node.isFolder());
}
