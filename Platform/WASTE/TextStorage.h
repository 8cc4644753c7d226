#pragma once
// The engine's text: Shift-JIS bytes in a gap buffer held in one Memory Manager handle, so an
// insertion or deletion where the last one happened moves no text, and one elsewhere moves
// only the bytes between the two places. A zero byte stays after the text's last byte, for
// readers that look one byte past a first byte. WEGetText hands out the handle itself, the
// gap and that byte taken out until the next change. Private to Platform/.

#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class TextStorage {
public:
    TextStorage() = default;
    ~TextStorage();
    TextStorage(const TextStorage&) = delete;
    TextStorage& operator=(const TextStorage&) = delete;

    // memFullErr when the handle cannot be made.
    OSErr allocate();

    SInt32 length() const { return length_; }
    UInt8 at(SInt32 offset) const;
    std::string bytes(SInt32 offset, SInt32 count) const;
    // The first offset in [from, to) that holds the byte, else `to`.
    SInt32 find(UInt8 byte, SInt32 from, SInt32 to) const;

    // The bytes [offset, offset + count) in one piece, followed by one readable byte (0 at the
    // text's end). Valid until the next change or call of span or handle; null when memory
    // is short.
    const char* span(SInt32 offset, SInt32 count);

    // memFullErr when the text cannot grow (the handle is locked, or memory is short).
    OSErr replace(SInt32 offset, SInt32 count, std::string_view bytes);

    // The text's handle, exactly as long as the text.
    Handle handle();
    // The handle as it is, gap and all, for locking it while a pointer from span is held.
    Handle block() const { return handle_; }

private:
    char* base() const { return *handle_; }
    SInt32 gapLength() const { return gapEnd_ - gapStart_; }
    void moveGapTo(SInt32 offset);
    // Makes the gap at least `count` long, the closing zero byte included.
    OSErr reserve(SInt32 count);

    Handle handle_ = nullptr;
    SInt32 length_ = 0;
    SInt32 gapStart_ = 0;
    SInt32 gapEnd_ = 0;
    // False while the handle is handed out as the bare text.
    bool open_ = false;
};

}  // namespace qvplat
