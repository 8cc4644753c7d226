// Nonrelocatable blocks: the bytes never move, so a pointer block is known by its address.

#include <unordered_map>

#include "Platform/Memory/BlockStorage.h"
#include "Platform/Memory/MacMemory.h"
#include "Platform/Memory/MemoryStatus.h"

namespace {

using qvplat::BlockStorage;

// The allocator's granularity: a block may grow in place up to its next multiple.
constexpr Size kGranule = 16;

// Live blocks by address, so that a block knows its size and a stale pointer is refused.
// Never destroyed: blocks may still be disposed while the process exits.
std::unordered_map<const char*, BlockStorage>& liveBlocks() {
    static auto* blocks = new std::unordered_map<const char*, BlockStorage>;
    return *blocks;
}

Ptr newPointerBlock(Size size, qvplat::Fill fill) {
    BlockStorage storage;
    Size room = size < 0 ? size : (size + kGranule - 1) / kGranule * kGranule;
    if (qvplat::setMemError(storage.allocate(size, room, fill)) != noErr) return nullptr;
    Ptr p = storage.bytes();
    liveBlocks().emplace(p, std::move(storage));
    return p;
}

BlockStorage* findPointerBlock(Ptr p) {
    auto found = p ? liveBlocks().find(p) : liveBlocks().end();
    bool live = found != liveBlocks().end();
    qvplat::setMemError(live ? noErr : p ? memWZErr : paramErr);
    return live ? &found->second : nullptr;
}

}  // namespace

Ptr NewPtr(Size byteCount) { return newPointerBlock(byteCount, qvplat::Fill::Undefined); }

Ptr NewPtrClear(Size byteCount) { return newPointerBlock(byteCount, qvplat::Fill::Zero); }

void DisposePtr(Ptr p) {
    if (findPointerBlock(p)) liveBlocks().erase(p);
}

Size GetPtrSize(Ptr p) {
    BlockStorage* block = findPointerBlock(p);
    return block ? block->size() : 0;
}

void SetPtrSize(Ptr p, Size newSize) {
    if (BlockStorage* block = findPointerBlock(p))
        qvplat::setMemError(block->resize(newSize, qvplat::Relocation::Forbidden));
}
