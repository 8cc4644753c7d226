#pragma once
// The interface of the probe plug-in, which the tests load to check plug-in loading, the
// interface layout and instance accounting.

#include "Platform/CoreFoundation/CFPlugInCOM.h"
#include "Platform/CoreFoundation/CFString.h"

namespace probe {

// The constant UUID written as `text`.
inline CFUUIDRef Constant(CFStringRef text) {
    CFUUIDRef parsed = CFUUIDCreateFromString(nullptr, text);
    const CFUUIDBytes b = CFUUIDGetUUIDBytes(parsed);
    CFRelease(parsed);
    return CFUUIDGetConstantUUIDWithBytes(nullptr, b.byte0, b.byte1, b.byte2, b.byte3, b.byte4,
                                          b.byte5, b.byte6, b.byte7, b.byte8, b.byte9, b.byte10,
                                          b.byte11, b.byte12, b.byte13, b.byte14, b.byte15);
}

// The type the probe's factory makes.
inline CFUUIDRef TypeID() { return Constant(CFSTR("59D16C61-91C9-4DBA-B2A5-3AEFD04A721B")); }
// The Info.plist registers the factory for this type too, but the factory makes none of it.
inline CFUUIDRef UnservedTypeID() {
    return Constant(CFSTR("B55615F9-C3C8-4731-B06E-EDE2E244A7FC"));
}
inline CFUUIDRef FactoryID() { return Constant(CFSTR("7F66A7F6-8B4E-44F6-ABB0-A95491E758F0")); }
inline CFUUIDRef InterfaceID() { return Constant(CFSTR("42734592-934E-4E06-BA91-4F528895ECE6")); }

// The probe's interface table: IUnknown's entries, then one of its own.
struct Interface {
    IUnknownVTbl unknown;
    // The bundle's name for itself, read through the table.
    const char* (*Name)(void* thisPointer);
};

// Every instance starts with the pointer to its table.
inline const Interface* TableOf(void* instance) {
    return *static_cast<const Interface* const*>(instance);
}

}  // namespace probe
