#pragma once
// The bytes of one Memory Manager block: a logical size inside a possibly larger room.
// Private to Platform/.

#include <limits>
#include <memory>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// The framework keeps block sizes in signed 32-bit fields, so no block may outgrow them.
inline constexpr Size kLargestBlock = std::numeric_limits<SInt32>::max();

enum class Fill { Undefined, Zero };
enum class Relocation { Allowed, Forbidden };

class BlockStorage {
public:
    // noErr, paramErr for a negative size or memFullErr; `room` is at least `size`.
    OSErr allocate(Size size, Size room, Fill fill);
    // Changes the logical size. Growth beyond the room needs a new area, so it fails with
    // memFullErr unless relocation is allowed; then the room doubles, so that a block grown
    // by small steps is copied only a logarithmic number of times.
    OSErr resize(Size newSize, Relocation relocation);

    char* bytes() const { return bytes_.get(); }
    Size size() const { return size_; }
    Size room() const { return room_; }

private:
    OSErr moveTo(Size room);

    std::unique_ptr<char[]> bytes_;
    Size size_ = 0;
    Size room_ = 0;
};

}  // namespace qvplat
