#include "Platform/Memory/BlockStorage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qvplat {

namespace {

// A block of size 0 still has an address of its own, distinct from every other block's.
std::unique_ptr<char[]> newArea(Size room, Fill fill) {
    auto count = static_cast<std::size_t>(std::max<Size>(room, 1));
    char* area =
        fill == Fill::Zero ? new (std::nothrow) char[count]() : new (std::nothrow) char[count];
    return std::unique_ptr<char[]>(area);
}

}  // namespace

OSErr BlockStorage::allocate(Size size, Size room, Fill fill) {
    if (size < 0) return paramErr;
    if (size > kLargestBlock) return memFullErr;
    room = std::clamp(room, size, kLargestBlock);
    std::unique_ptr<char[]> area = newArea(room, fill);
    if (!area) return memFullErr;
    bytes_ = std::move(area);
    size_ = size;
    room_ = room;
    return noErr;
}

OSErr BlockStorage::resize(Size newSize, Relocation relocation) {
    if (newSize < 0) return paramErr;
    if (newSize > kLargestBlock) return memFullErr;
    if (newSize > room_) {
        if (relocation == Relocation::Forbidden) return memFullErr;
        OSErr status = moveTo(std::clamp(room_ * 2, newSize, kLargestBlock));
        if (status != noErr) return status;
    } else if (relocation == Relocation::Allowed && newSize < room_ / 4) {
        // Give back most of a block that shrank a lot; a failure here just keeps the room.
        moveTo(newSize);
    }
    size_ = newSize;
    return noErr;
}

OSErr BlockStorage::moveTo(Size room) {
    std::unique_ptr<char[]> area = newArea(room, Fill::Undefined);
    if (!area) return memFullErr;
    Size kept = std::min(size_, room);
    if (kept > 0) std::memcpy(area.get(), bytes_.get(), static_cast<std::size_t>(kept));
    bytes_ = std::move(area);
    room_ = room;
    return noErr;
}

}  // namespace qvplat
