#include "Platform/Memory/MemoryStatus.h"

#include "Platform/Memory/MacMemory.h"

namespace {

// One thread runs everything, so one status serves the whole process.
OSErr gLastStatus = noErr;

}  // namespace

OSErr qvplat::setMemError(OSErr status) {
    gLastStatus = status;
    return status;
}

OSErr MemError() { return gLastStatus; }
