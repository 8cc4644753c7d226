#include "Platform/WASTE/TextStorage.h"

#include <algorithm>
#include <cstring>

#include "Platform/Memory/MacMemory.h"

namespace qvplat {
namespace {

// A gap this large takes a paragraph's typing without growing; a large text gets a gap in
// proportion, so that pasting into it repeatedly stays linear.
constexpr SInt32 kSmallestGap = 4096;
constexpr Size kLargestHandle = 0x7FFFFFFF;

}  // namespace

TextStorage::~TextStorage() {
    if (handle_) DisposeHandle(handle_);
}

OSErr TextStorage::allocate() {
    handle_ = NewHandleClear(kSmallestGap + 1);
    if (!handle_) return memFullErr;
    gapStart_ = 0;
    gapEnd_ = kSmallestGap;
    open_ = true;
    return noErr;
}

UInt8 TextStorage::at(SInt32 offset) const {
    const SInt32 place = offset < gapStart_ ? offset : offset + gapLength();
    return static_cast<UInt8>(base()[place]);
}

std::string TextStorage::bytes(SInt32 offset, SInt32 count) const {
    std::string out(static_cast<std::size_t>(count), '\0');
    const SInt32 before = std::clamp(gapStart_ - offset, 0, count);
    if (before > 0) std::memcpy(out.data(), base() + offset, static_cast<std::size_t>(before));
    if (count > before) {
        std::memcpy(out.data() + before, base() + offset + before + gapLength(),
                    static_cast<std::size_t>(count - before));
    }
    return out;
}

SInt32 TextStorage::find(UInt8 byte, SInt32 from, SInt32 to) const {
    auto search = [&](SInt32 start, SInt32 end, SInt32 shift) -> SInt32 {
        if (start >= end) return -1;
        const void* hit =
            std::memchr(base() + start + shift, byte, static_cast<std::size_t>(end - start));
        return hit ? static_cast<SInt32>(static_cast<const char*>(hit) - base()) - shift : -1;
    };
    SInt32 found = search(from, std::min(to, gapStart_), 0);
    if (found < 0) found = search(std::max(from, gapStart_), to, gapLength());
    return found < 0 ? to : found;
}

const char* TextStorage::span(SInt32 offset, SInt32 count) {
    if (!open_ && reserve(0) != noErr) return nullptr;
    const SInt32 end = offset + count;
    // The range and the byte after it must lie on one side of the gap; the gap moves to the
    // nearer edge. Past the text's end the byte after is the closing zero, or the gap's first.
    if (gapStart_ > offset && gapStart_ <= end) {
        const SInt32 after = std::min(end + 1, length_);
        moveGapTo(gapStart_ - offset <= after - gapStart_ ? offset : after);
    }
    if (gapStart_ == length_ && end == length_) base()[length_] = 0;
    return offset < gapStart_ ? base() + offset : base() + offset + gapLength();
}

OSErr TextStorage::replace(SInt32 offset, SInt32 count, std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(kLargestHandle - 1 - length_ + count)) {
        return memFullErr;
    }
    const auto added = static_cast<SInt32>(bytes.size());
    if (reserve(std::max(added - count, 0)) != noErr) return memFullErr;
    moveGapTo(offset + count);
    gapStart_ = offset;
    if (added > 0) std::memcpy(base() + offset, bytes.data(), bytes.size());
    gapStart_ += added;
    length_ += added - count;
    return noErr;
}

Handle TextStorage::handle() {
    if (open_) {
        moveGapTo(length_);
        SetHandleSize(handle_, length_);
        gapEnd_ = gapStart_ = length_;
        open_ = false;
    }
    return handle_;
}

void TextStorage::moveGapTo(SInt32 offset) {
    if (offset < gapStart_) {
        const SInt32 moved = gapStart_ - offset;
        std::memmove(base() + gapEnd_ - moved, base() + offset, static_cast<std::size_t>(moved));
        gapStart_ = offset;
        gapEnd_ -= moved;
    } else if (offset > gapStart_) {
        const SInt32 moved = offset - gapStart_;
        std::memmove(base() + gapStart_, base() + gapEnd_, static_cast<std::size_t>(moved));
        gapStart_ += moved;
        gapEnd_ += moved;
    }
}

OSErr TextStorage::reserve(SInt32 count) {
    if (open_ && gapLength() >= count) return noErr;
    const SInt32 gap = std::max({count, kSmallestGap, length_ / 4});
    const SInt32 tail = length_ - gapStart_;
    const Size newSize = static_cast<Size>(length_) + gap + 1;
    if (newSize > kLargestHandle) return memFullErr;
    SetHandleSize(handle_, newSize);
    if (MemError() != noErr) return memFullErr;
    const auto newGapEnd = static_cast<SInt32>(newSize - 1) - tail;
    std::memmove(base() + newGapEnd, base() + gapEnd_, static_cast<std::size_t>(tail));
    gapEnd_ = newGapEnd;
    base()[newSize - 1] = 0;
    open_ = true;
    return noErr;
}

}  // namespace qvplat
