#pragma once
// The record of a tool that the host application reads: the tool hands out a pointer to its
// own, and the host hands back pointers to other tools' records, which a tool only reads.
// Its layout is part of the binary interface with the host; all zero before the tool fills it.

#include <cstddef>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Media/Icons.h"

struct QV_ToolInfo {
    // The bundle identifier; the reference belongs to the tool's QV_Bundle record.
    CFStringRef mIdentifier = nullptr;
    // The bundle's creator code, which names the tool in calls to the host.
    OSType mSignature = 0;
    // One reference each, owned by the record.
    CFStringRef mLabel = nullptr;
    IconRef mIcon = nullptr;
    Handle mMenuBar = nullptr;
    // 0x7fffffff unless the bundle's information gives "QVPlugInSequence".
    SInt32 mSequence = 0;
    // The meaning of the flags and of the byte flag is the host's.
    UInt32 mFlags = 0;
    Boolean mByteFlag = false;
    UInt8 mReserved[31] = {};
    // One reference, owned by the record.
    CFStringRef mDescription = nullptr;
};

// The host's field order; 32-bit numbers stay 32-bit, references are pointer-sized.
static_assert(offsetof(QV_ToolInfo, mIdentifier) == 0);
static_assert(offsetof(QV_ToolInfo, mSignature) == 8);
static_assert(offsetof(QV_ToolInfo, mLabel) == 16);
static_assert(offsetof(QV_ToolInfo, mIcon) == 24);
static_assert(offsetof(QV_ToolInfo, mMenuBar) == 32);
static_assert(offsetof(QV_ToolInfo, mSequence) == 40);
static_assert(offsetof(QV_ToolInfo, mFlags) == 44);
static_assert(offsetof(QV_ToolInfo, mByteFlag) == 48);
static_assert(offsetof(QV_ToolInfo, mReserved) == 49);
static_assert(offsetof(QV_ToolInfo, mDescription) == 80);
static_assert(sizeof(QV_ToolInfo) == 88);
