#include "Platform/Files/ForkTable.h"

#include <unistd.h>

#include <limits>

namespace qvplat {

ForkTable& ForkTable::the() {
    static ForkTable table;
    return table;
}

std::optional<FSIORefNum> ForkTable::add(const OpenFork& fork) {
    constexpr int kNumbers = std::numeric_limits<FSIORefNum>::max();
    for (int tried = 0; tried < kNumbers; ++tried) {
        FSIORefNum candidate = next_;
        next_ = next_ == kNumbers ? 1 : static_cast<FSIORefNum>(next_ + 1);
        if (forks_.emplace(candidate, fork).second) return candidate;
    }
    return std::nullopt;
}

OpenFork* ForkTable::find(FSIORefNum refNum) {
    auto found = forks_.find(refNum);
    return found == forks_.end() ? nullptr : &found->second;
}

bool ForkTable::close(FSIORefNum refNum) {
    auto found = forks_.find(refNum);
    if (found == forks_.end()) return false;
    ::close(found->second.descriptor);
    forks_.erase(found);
    return true;
}

bool ForkTable::isOpen(UInt32 node) const {
    for (const auto& [refNum, fork] : forks_) {
        if (fork.node == node) return true;
    }
    return false;
}

bool ForkTable::conflictsWithWriter(UInt32 node, ForkAccess access, WriteSharing sharing) const {
    if (access == ForkAccess::Read) return false;
    for (const auto& [refNum, fork] : forks_) {
        if (fork.node != node || !fork.canWrite()) continue;
        if (sharing == WriteSharing::Exclusive || fork.sharing == WriteSharing::Exclusive) {
            return true;
        }
    }
    return false;
}

}  // namespace qvplat
