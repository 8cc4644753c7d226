#include "Platform/Memory/HandleBlock.h"

#include <cstring>
#include <unordered_map>

#include "Platform/Memory/MacMemory.h"
#include "Platform/Memory/MemoryStatus.h"

namespace qvplat {

namespace {

constexpr SignedByte kStateMask = kHandleLockedMask | kHandlePurgeableMask | kHandleIsResourceMask;

// Live blocks by handle, so a stale or foreign handle is refused instead of dereferenced.
// Never destroyed: handles may still be disposed while the process exits.
std::unordered_map<Handle, std::unique_ptr<HandleBlock>>& liveBlocks() {
    static auto* blocks = new std::unordered_map<Handle, std::unique_ptr<HandleBlock>>;
    return *blocks;
}

}  // namespace

Handle HandleBlock::create(Size size, Fill fill) {
    std::unique_ptr<HandleBlock> block(new HandleBlock);
    if (setMemError(block->storage_.allocate(size, size, fill)) != noErr) return nullptr;
    block->master_ = block->storage_.bytes();
    Handle h = block->handle();
    liveBlocks().emplace(h, std::move(block));
    return h;
}

HandleBlock* HandleBlock::find(Handle h) {
    if (!h) {
        setMemError(nilHandleErr);
        return nullptr;
    }
    auto found = liveBlocks().find(h);
    setMemError(found == liveBlocks().end() ? memWZErr : noErr);
    return found == liveBlocks().end() ? nullptr : found->second.get();
}

void HandleBlock::dispose(Handle h) {
    if (find(h)) liveBlocks().erase(h);
}

OSErr HandleBlock::resize(Size newSize) {
    bool locked = flags_ & kHandleLockedMask;
    OSErr status = storage_.resize(newSize, locked ? Relocation::Forbidden : Relocation::Allowed);
    master_ = storage_.bytes();
    return status;
}

void HandleBlock::setState(SignedByte flags) {
    flags_ = static_cast<SignedByte>(flags & kStateMask);
}

void HandleBlock::setFlag(SignedByte mask, bool on) {
    setState(static_cast<SignedByte>(on ? flags_ | mask : flags_ & ~mask));
}

}  // namespace qvplat

using qvplat::HandleBlock;

Handle NewHandle(Size byteCount) { return HandleBlock::create(byteCount, qvplat::Fill::Undefined); }

Handle NewHandleClear(Size byteCount) { return HandleBlock::create(byteCount, qvplat::Fill::Zero); }

void DisposeHandle(Handle h) { HandleBlock::dispose(h); }

Size GetHandleSize(Handle h) {
    HandleBlock* block = HandleBlock::find(h);
    return block ? block->size() : 0;
}

void SetHandleSize(Handle h, Size newSize) {
    if (HandleBlock* block = HandleBlock::find(h)) qvplat::setMemError(block->resize(newSize));
}

void HLock(Handle h) {
    if (HandleBlock* block = HandleBlock::find(h)) block->setFlag(kHandleLockedMask, true);
}

void HUnlock(Handle h) {
    if (HandleBlock* block = HandleBlock::find(h)) block->setFlag(kHandleLockedMask, false);
}

SignedByte HGetState(Handle h) {
    HandleBlock* block = HandleBlock::find(h);
    return block ? block->state() : SignedByte{0};
}

void HSetState(Handle h, SignedByte flags) {
    if (HandleBlock* block = HandleBlock::find(h)) block->setState(flags);
}

void HPurge(Handle h) {
    if (HandleBlock* block = HandleBlock::find(h)) block->setFlag(kHandlePurgeableMask, true);
}

void HNoPurge(Handle h) {
    if (HandleBlock* block = HandleBlock::find(h)) block->setFlag(kHandlePurgeableMask, false);
}

OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size) {
    if (!dstHndl || size < 0 || (!srcPtr && size > 0)) return qvplat::setMemError(paramErr);
    *dstHndl = HandleBlock::create(size, qvplat::Fill::Undefined);
    if (*dstHndl && size > 0) std::memcpy(**dstHndl, srcPtr, static_cast<std::size_t>(size));
    return MemError();
}

OSErr HandToHand(Handle* theHndl) {
    if (!theHndl) return qvplat::setMemError(paramErr);
    HandleBlock* original = HandleBlock::find(*theHndl);
    if (!original) return MemError();
    Handle copy = nullptr;
    OSErr status = PtrToHand(*original->handle(), &copy, original->size());
    if (status == noErr) *theHndl = copy;
    return status;
}
