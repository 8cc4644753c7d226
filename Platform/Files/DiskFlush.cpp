#include "Platform/Files/DiskFlush.h"

#include <fcntl.h>
#include <unistd.h>

#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"

namespace qvplat {

OSErr flushObject(const std::string& path, int extraFlags) {
    int descriptor = open(path.c_str(), extraFlags | O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return lastFileStatus();
    OSErr status = callStatus(fsync(descriptor));
    close(descriptor);
    return status;
}

OSErr flushFoldersOf(const std::string& first, const std::string& second) {
    OSErr status = flushObject(parentPath(first), O_DIRECTORY);
    if (status == noErr && parentPath(second) != parentPath(first)) {
        status = flushObject(parentPath(second), O_DIRECTORY);
    }
    return status;
}

}  // namespace qvplat
