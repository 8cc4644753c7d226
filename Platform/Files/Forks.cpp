// Forks: the data fork is the file's contents, read and written at a mark of our own with
// positioned reads and writes.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>

#include "Platform/Files/FileReference.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/ForkTable.h"

namespace qvplat {

namespace {

struct Permission {
    ForkAccess access;
    WriteSharing sharing;
};

std::optional<Permission> permissionFor(SInt8 permissions) {
    switch (permissions) {
        case fsCurPerm:
        case fsRdWrPerm:
            return Permission{ForkAccess::ReadWrite, WriteSharing::Exclusive};
        case fsRdPerm:
            return Permission{ForkAccess::Read, WriteSharing::Exclusive};
        case fsWrPerm:
            return Permission{ForkAccess::Write, WriteSharing::Exclusive};
        case fsRdWrShPerm:
            return Permission{ForkAccess::ReadWrite, WriteSharing::Shared};
        default:
            return std::nullopt;
    }
}

int openFlags(ForkAccess access) {
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    switch (access) {
        case ForkAccess::Read:
            return flags | O_RDONLY;
        case ForkAccess::Write:
            return flags | O_WRONLY;
        case ForkAccess::ReadWrite:
            return flags | O_RDWR;
    }
    return flags;
}

// Opens the node's file as the same object the reference names, never another one put at
// its path since.
OSErr openNode(const ResolvedNode& node, Permission& permission, SInt8 requested, int& out) {
    int descriptor = open(node.path.c_str(), openFlags(permission.access));
    // The current permission falls back to reading where writing is not allowed.
    if (descriptor < 0 && requested == fsCurPerm && (errno == EACCES || errno == EROFS)) {
        permission.access = ForkAccess::Read;
        descriptor = open(node.path.c_str(), openFlags(permission.access));
    }
    if (descriptor < 0) return errno == ELOOP ? OSErr{notAFileErr} : lastFileStatus();
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || identityOf(opened) != identityOf(node.status)) {
        close(descriptor);
        return fnfErr;
    }
    out = descriptor;
    return noErr;
}

OSErr findFork(FSIORefNum refNum, OpenFork*& out) {
    out = ForkTable::the().find(refNum);
    return out ? OSErr{noErr} : OSErr{rfNumErr};
}

OSErr forkSize(const OpenFork& fork, SInt64& size) {
    struct stat status {};
    if (fstat(fork.descriptor, &status) != 0) return lastFileStatus();
    size = status.st_size;
    return noErr;
}

// The position a mode and offset name; posErr before the start.
OSErr positionFor(const OpenFork& fork, UInt16 mode, SInt64 offset, SInt64& position) {
    SInt64 base = 0;
    switch (mode & 0x3) {
        case fsAtMark:
            position = fork.mark;
            return noErr;
        case fsFromStart:
            base = 0;
            break;
        case fsFromLEOF: {
            OSErr status = forkSize(fork, base);
            if (status != noErr) return status;
            break;
        }
        case fsFromMark:
            base = fork.mark;
            break;
    }
    if (__builtin_add_overflow(base, offset, &position)) return posErr;
    return position < 0 ? OSErr{posErr} : OSErr{noErr};
}

// One positioned transfer of up to `count` bytes, restarted when a signal interrupts it.
template <class Transfer>
OSErr transferAll(Transfer transfer, SInt64 position, ByteCount count, ByteCount& done) {
    done = 0;
    while (done < count) {
        std::size_t piece = std::min<ByteCount>(count - done, SSIZE_MAX);
        ssize_t moved = transfer(done, piece, static_cast<off_t>(position + done));
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return lastFileStatus();
        if (moved == 0) return eofErr;
        done += static_cast<ByteCount>(moved);
    }
    return noErr;
}

}  // namespace

}  // namespace qvplat

using namespace qvplat;

OSErr FSGetDataForkName(HFSUniStr255* dataForkName) {
    if (!dataForkName) return paramErr;
    dataForkName->length = 0;
    return noErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar*, SInt8 permissions,
                 FSIORefNum* forkRefNum) {
    if (!forkRefNum) return paramErr;
    std::optional<Permission> permission = permissionFor(permissions);
    if (!permission) return paramErr;
    ResolvedNode node;
    OSErr status = resolveReference(ref, node);
    if (status != noErr) return status;
    if (forkNameLength != 0) return errFSForkNotFound;
    if (!S_ISREG(node.status.st_mode)) return notAFileErr;
    if (ForkTable::the().conflictsWithWriter(node.id, permission->access, permission->sharing)) {
        if (permissions != fsCurPerm) return opWrErr;
        permission->access = ForkAccess::Read;
    }

    int descriptor = -1;
    status = openNode(node, *permission, permissions, descriptor);
    if (status != noErr) return status;
    std::optional<FSIORefNum> refNum = ForkTable::the().add(OpenFork{
        .descriptor = descriptor,
        .node = node.id,
        .access = permission->access,
        .sharing = permission->sharing,
    });
    if (!refNum) {
        close(descriptor);
        return tmfoErr;
    }
    *forkRefNum = *refNum;
    return noErr;
}

OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount) {
    if (actualCount) *actualCount = 0;
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    if (!fork->canRead()) return afpAccessDenied;
    if (!buffer && requestCount > 0) return paramErr;
    SInt64 position = 0;
    status = positionFor(*fork, positionMode, positionOffset, position);
    if (status != noErr) return status;

    ByteCount done = 0;
    auto read = [&](ByteCount at, std::size_t count, off_t offset) {
        return pread(fork->descriptor, static_cast<char*>(buffer) + at, count, offset);
    };
    status = transferAll(read, position, requestCount, done);
    fork->mark = position + static_cast<SInt64>(done);
    if (actualCount) *actualCount = done;
    return status;
}

OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount) {
    if (actualCount) *actualCount = 0;
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    if (!fork->canWrite()) return wrPermErr;
    if (!buffer && requestCount > 0) return paramErr;
    SInt64 position = 0;
    status = positionFor(*fork, positionMode, positionOffset, position);
    if (status != noErr) return status;

    ByteCount done = 0;
    auto write = [&](ByteCount at, std::size_t count, off_t offset) {
        return pwrite(fork->descriptor, static_cast<const char*>(buffer) + at, count, offset);
    };
    status = transferAll(write, position, requestCount, done);
    // A write that moves nothing and reports no error cannot go on: the disk is full.
    if (status == eofErr) status = dskFulErr;
    fork->mark = position + static_cast<SInt64>(done);
    if (actualCount) *actualCount = done;
    return status;
}

OSErr FSGetForkPosition(FSIORefNum forkRefNum, SInt64* position) {
    if (!position) return paramErr;
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    *position = fork->mark;
    return noErr;
}

OSErr FSSetForkPosition(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset) {
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    SInt64 position = 0;
    SInt64 size = 0;
    status = positionFor(*fork, positionMode, positionOffset, position);
    if (status == noErr) status = forkSize(*fork, size);
    if (status != noErr) return status;
    if (position > size) return eofErr;
    fork->mark = position;
    return noErr;
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize) {
    if (!forkSize) return paramErr;
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    return qvplat::forkSize(*fork, *forkSize);
}

OSErr FSSetForkSize(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset) {
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    if (!fork->canWrite()) return wrPermErr;
    SInt64 size = 0;
    status = positionFor(*fork, positionMode, positionOffset, size);
    if (status != noErr) return status;
    status = callStatus(ftruncate(fork->descriptor, static_cast<off_t>(size)));
    if (status != noErr) return status;
    fork->mark = std::min(fork->mark, size);
    return noErr;
}

OSErr FSFlushFork(FSIORefNum forkRefNum) {
    OpenFork* fork = nullptr;
    OSErr status = findFork(forkRefNum, fork);
    if (status != noErr) return status;
    return callStatus(fsync(fork->descriptor));
}

OSErr FSCloseFork(FSIORefNum forkRefNum) {
    return ForkTable::the().close(forkRefNum) ? OSErr{noErr} : OSErr{rfNumErr};
}
