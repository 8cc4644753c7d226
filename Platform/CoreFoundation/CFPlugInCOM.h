#pragma once
// The interface layout of plug-in instances: an instance's first word points at its
// interface table, whose first entry is reserved and whose next three are the IUnknown
// operations every interface starts with. Interfaces are named by UUID.

#include <cstddef>

#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/CoreFoundation/CFUUID.h"

typedef SInt32 HRESULT;
typedef UInt32 ULONG;
typedef void* LPVOID;
// An interface id travels by value, as its 16 bytes.
typedef CFUUIDBytes REFIID;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80000001);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x80000002);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80000003);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80000004);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80000005);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80000006);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80000007);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80000008);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);

inline constexpr bool SUCCEEDED(HRESULT status) { return status >= 0; }
inline constexpr bool FAILED(HRESULT status) { return status < 0; }

// The start of every interface table. QueryInterface hands out the instance (with one more
// reference) for an interface it has, or null and E_NOINTERFACE; AddRef and Release answer
// the new count, and the last Release frees the instance.
struct IUnknownVTbl {
    void* _reserved;
    HRESULT (*QueryInterface)(void* thisPointer, REFIID iid, LPVOID* ppv);
    ULONG (*AddRef)(void* thisPointer);
    ULONG (*Release)(void* thisPointer);
};

static_assert(offsetof(IUnknownVTbl, _reserved) == 0);
static_assert(offsetof(IUnknownVTbl, QueryInterface) == sizeof(void*));
static_assert(offsetof(IUnknownVTbl, AddRef) == 2 * sizeof(void*));
static_assert(offsetof(IUnknownVTbl, Release) == 3 * sizeof(void*));

// The interface every instance answers, 00000000-0000-0000-C000-000000000046.
#define IUnknownUUID                                                                              \
    CFUUIDGetConstantUUIDWithBytes(kCFAllocatorDefault, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, \
                                   0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)
