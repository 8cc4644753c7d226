#include <unistd.h>

#include <cerrno>

#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/ForkTable.h"

using namespace qvplat;

OSErr FSDeleteObject(const FSRef* ref) {
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;
    if (ForkTable::the().isOpen(node.id)) return fBsyErr;
    int result = node.isFolder() ? rmdir(node.path.c_str()) : unlink(node.path.c_str());
    // rmdir may say EEXIST for a folder that is not empty.
    if (result != 0) return errno == EEXIST ? OSErr{fBsyErr} : lastFileStatus();
    NodeTable::the().markGone(node.id);
    return noErr;
}
