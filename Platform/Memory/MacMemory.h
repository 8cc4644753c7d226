#pragma once
// The Memory Manager: relocatable blocks reached through handles, nonrelocatable pointer
// blocks that know their size, and block copies. Every call except BlockMove sets the status
// that MemError reports: noErr, memFullErr when the block cannot be made or grown,
// nilHandleErr for a null handle, memWZErr for a handle or pointer that is not (or no longer)
// a live block, memLockedErr for an operation a locked block forbids, paramErr for a negative
// size.

#include "Platform/CoreFoundation/MacTypes.h"

// HGetState and HSetState flags.
enum : SignedByte {
    kHandleIsResourceBit = 5,
    kHandlePurgeableBit = 6,
    kHandleLockedBit = 7,
    kHandleIsResourceMask = 0x20,
    kHandlePurgeableMask = 0x40,
    kHandleLockedMask = static_cast<SignedByte>(0x80),
};

// The status of the last Memory Manager call.
OSErr MemError();

// Relocatable blocks. A handle's master pointer never moves; the data it points to moves
// only while the block is unlocked, so a pointer taken from *handle stays valid between
// HLock and HUnlock.
Handle NewHandle(Size byteCount);
Handle NewHandleClear(Size byteCount);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
// Keeps the first bytes; bytes added at the end are undefined. A locked block that must grow
// beyond its room fails with memFullErr and keeps its size.
void SetHandleSize(Handle h, Size newSize);
void HLock(Handle h);
void HUnlock(Handle h);
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte flags);
// Purgeable blocks are marked as such; memory is never short enough to purge them.
void HPurge(Handle h);
void HNoPurge(Handle h);
// A new handle holding a copy of `size` bytes, stored in *dstHndl.
OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, long size);
// Replaces *theHndl by a new handle holding a copy of its block; the original is kept.
OSErr HandToHand(Handle* theHndl);

// Nonrelocatable blocks.
Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);
// A pointer block never moves, so it grows only within the room behind it; beyond that the
// call fails with memFullErr and the size stays.
void SetPtrSize(Ptr p, Size newSize);

// Copies byteCount bytes; the ranges may overlap.
void BlockMove(const void* srcPtr, void* destPtr, Size byteCount);
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount);
