#pragma once
// The record behind a Handle: the master pointer, the block's bytes and its state flags.
// Private to Platform/.

#include "Platform/Memory/BlockStorage.h"

namespace qvplat {

class HandleBlock {
public:
    // A new live block, or null with MemError set.
    static Handle create(Size size, Fill fill);
    // The live block of `h`; null, with MemError set to nilHandleErr or memWZErr, otherwise.
    // A found block sets MemError to noErr.
    static HandleBlock* find(Handle h);
    static void dispose(Handle h);

    HandleBlock(const HandleBlock&) = delete;
    HandleBlock& operator=(const HandleBlock&) = delete;

    Handle handle() { return &master_; }
    Size size() const { return storage_.size(); }
    OSErr resize(Size newSize);
    SignedByte state() const { return flags_; }
    void setState(SignedByte flags);
    void setFlag(SignedByte mask, bool on);

private:
    HandleBlock() = default;

    // What *handle reads; it lives as long as the block and only its value changes.
    char* master_ = nullptr;
    BlockStorage storage_;
    SignedByte flags_ = 0;
};

}  // namespace qvplat
