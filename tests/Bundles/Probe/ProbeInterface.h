#pragma once
// The interface of the probe plug-in, which the tests load to check plug-in loading, the
// interface layout and instance accounting.

#include "Platform/CoreFoundation/CFPlugInCOM.h"

namespace probe {

// 59D16C61-91C9-4DBA-B2A5-3AEFD04A721B, the type the probe's factory makes.
inline CFUUIDRef TypeID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0x59, 0xD1, 0x6C, 0x61, 0x91, 0xC9, 0x4D, 0xBA,
                                          0xB2, 0xA5, 0x3A, 0xEF, 0xD0, 0x4A, 0x72, 0x1B);
}
// B55615F9-C3C8-4731-B06E-EDE2E244A7FC: the Info.plist registers the factory for this type
// too, but the factory makes nothing of it.
inline CFUUIDRef UnservedTypeID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0xB5, 0x56, 0x15, 0xF9, 0xC3, 0xC8, 0x47, 0x31,
                                          0xB0, 0x6E, 0xED, 0xE2, 0xE2, 0x44, 0xA7, 0xFC);
}
// 7F66A7F6-8B4E-44F6-ABB0-A95491E758F0
inline CFUUIDRef FactoryID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0x7F, 0x66, 0xA7, 0xF6, 0x8B, 0x4E, 0x44, 0xF6,
                                          0xAB, 0xB0, 0xA9, 0x54, 0x91, 0xE7, 0x58, 0xF0);
}
// 42734592-934E-4E06-BA91-4F528895ECE6
inline CFUUIDRef InterfaceID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0x42, 0x73, 0x45, 0x92, 0x93, 0x4E, 0x4E, 0x06,
                                          0xBA, 0x91, 0x4F, 0x52, 0x88, 0x95, 0xEC, 0xE6);
}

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
