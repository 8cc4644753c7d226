#pragma once
// The platform's scalar types and status codes, shared by every manager.

#include <cstddef>
#include <cstdint>

typedef unsigned char Boolean;
typedef std::uint8_t UInt8;
typedef std::int8_t SInt8;
typedef std::uint16_t UInt16;
typedef std::int16_t SInt16;
typedef std::uint32_t UInt32;
typedef std::int32_t SInt32;
typedef std::uint64_t UInt64;
typedef std::int64_t SInt64;
typedef float Float32;
typedef double Float64;
// 16.16 fixed point.
typedef SInt32 Fixed;

typedef UInt16 UniChar;
typedef unsigned long UniCharCount;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;
typedef SInt32 OSStatus;
typedef SInt16 OSErr;
typedef UInt32 OptionBits;
typedef long Size;
typedef char* Ptr;
typedef Ptr* Handle;
typedef SInt8 SignedByte;
typedef UInt8 Byte;
typedef unsigned char Str255[256];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStringPtr;
typedef const unsigned char* ConstStr255Param;

typedef unsigned long ByteCount;
typedef unsigned long ItemCount;
typedef UInt32 TextEncoding;
// A caller's own value kept with an object, pointer-sized.
typedef void* SRefCon;
typedef void* URefCon;

struct Point {
    short v;
    short h;
};
struct Rect {
    short top;
    short left;
    short bottom;
    short right;
};

struct HFSUniStr255 {
    UInt16 length;
    UniChar unicode[255];
};

enum : OSStatus {
    noErr = 0,
    paramErr = -50,
    eofErr = -39,
    fnfErr = -43,
    dupFNErr = -48,
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,
    memLockedErr = -117,
    userCanceledErr = -128,
    resNotFound = -192,
    errAECoercionFail = -1700,
    coreFoundationUnknownErr = -4960,
    eventAlreadyPostedErr = -9860,
    eventParameterNotFoundErr = -9870,
    eventNotHandledErr = -9874,
    eventLoopTimedOutErr = -9875,
    eventLoopQuitErr = -9876,
    eventNotInQueueErr = -9877,
    errAEEventNotHandled = -1708,
    kTECOutputBufferFullStatus = -8785,
    errDataSizeMismatch = -30591,
};
