#pragma once
// The open forks of the process, by reference number. Private to Platform/.

#include <map>
#include <optional>

#include "Platform/Files/Files.h"

namespace qvplat {

enum class ForkAccess { Read = 1, Write = 2, ReadWrite = 3 };
enum class WriteSharing { Exclusive, Shared };

struct OpenFork {
    int descriptor = -1;
    UInt32 node = 0;
    ForkAccess access = ForkAccess::Read;
    WriteSharing sharing = WriteSharing::Exclusive;
    SInt64 mark = 0;

    bool canRead() const { return access != ForkAccess::Write; }
    bool canWrite() const { return access != ForkAccess::Read; }
};

class ForkTable {
public:
    static ForkTable& the();

    // The new fork's reference number, or nothing when every number is in use.
    std::optional<FSIORefNum> add(const OpenFork& fork);
    OpenFork* find(FSIORefNum refNum);
    // Closes the fork's descriptor; false for a number that is not open.
    bool close(FSIORefNum refNum);

    bool isOpen(UInt32 node) const;
    // Whether a fork opened with `access` and `sharing` would meet another writer that
    // does not share.
    bool conflictsWithWriter(UInt32 node, ForkAccess access, WriteSharing sharing) const;

private:
    std::map<FSIORefNum, OpenFork> forks_;
    // Numbers go up and wrap, so a closed fork's number is not soon given to another.
    FSIORefNum next_ = 1;
};

}  // namespace qvplat
