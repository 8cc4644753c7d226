// Exchanging two files' contents: the safe replacement of a file goes through here.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Files/DiskFlush.h"
#include "Platform/Files/Exchange.h"
#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/ForkTable.h"

namespace qvplat {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// The source's data and its name reach the disk before the exchange, so that afterwards
// the destination never names a file whose contents are not there yet; the source takes
// the destination's permission bits before anyone can open it there.
OSErr prepare(const ResolvedNode& source, const ResolvedNode& destination) {
    Descriptor opened(open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (opened.get() < 0) return lastFileStatus();
    struct stat now {};
    if (fstat(opened.get(), &now) != 0) return lastFileStatus();
    if (identityOf(now) != identityOf(source.status)) return fnfErr;
    if (fsync(opened.get()) != 0) return lastFileStatus();
    if (fchmod(opened.get(), destination.status.st_mode & 0777) != 0) return lastFileStatus();
    OSErr status = flushObject(destination.path, 0);
    return status == noErr ? flushFoldersOf(source.path, destination.path) : status;
}

bool cannotExchange(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

// Swaps the two names atomically, or, where the file system cannot, renames the source
// over the destination.
OSErr swapNames(const ResolvedNode& source, const ResolvedNode& destination) {
    if (exchangeCall()(source.path.c_str(), destination.path.c_str()) == 0) {
        NodeTable::the().exchangeIdentities(source.id, destination.id);
        // The file now at the source's place takes that place's bits too, so either
        // argument order keeps each place's mode.
        chmod(source.path.c_str(), source.status.st_mode & 0777);
        return noErr;
    }
    if (!cannotExchange(errno)) return lastFileStatus();
    if (rename(source.path.c_str(), destination.path.c_str()) != 0) return lastFileStatus();
    NodeTable::the().replaced(destination.id, source.id);
    return noErr;
}

OSErr checkExchangeable(const ResolvedNode& source, const ResolvedNode& destination) {
    if (!S_ISREG(source.status.st_mode) || !S_ISREG(destination.status.st_mode)) {
        return notAFileErr;
    }
    if (source.status.st_dev != destination.status.st_dev) return diffVolErr;
    // Open forks would go on reading and writing the other file's contents.
    if (ForkTable::the().isOpen(source.id) || ForkTable::the().isOpen(destination.id)) {
        return fBsyErr;
    }
    return noErr;
}

}  // namespace

ExchangeCall& exchangeCall() {
    static ExchangeCall call = [](const char* first, const char* second) {
        return renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
    };
    return call;
}

}  // namespace qvplat

using namespace qvplat;

OSErr FSExchangeObjects(const FSRef* sourceRef, const FSRef* destRef) {
    ResolvedNode source;
    ResolvedNode destination;
    OSErr status = resolveReference(sourceRef, source);
    if (status == noErr) status = resolveReference(destRef, destination);
    if (status == noErr) status = checkExchangeable(source, destination);
    if (status != noErr || source.id == destination.id) return status;
    status = prepare(source, destination);
    if (status == noErr) status = swapNames(source, destination);
    if (status != noErr) return status;
    // The exchange itself reaches the disk with the folders that hold the names.
    return flushFoldersOf(source.path, destination.path);
}
