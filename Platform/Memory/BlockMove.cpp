#include <cstring>

#include "Platform/Memory/MacMemory.h"

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount) {
    if (srcPtr && destPtr && byteCount > 0)
        std::memmove(destPtr, srcPtr, static_cast<std::size_t>(byteCount));
}

// Data, not code: on this processor the two need no difference in cache handling.
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount) {
    BlockMove(srcPtr, destPtr, byteCount);
}
