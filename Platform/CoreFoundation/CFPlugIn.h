#pragma once
// Plug-ins: bundles whose executable makes instances through factories named by UUID.
//
// A plug-in's information property list registers its factories statically: the dictionary
// CFPlugInFactories maps each factory UUID (text) to the name of the C function that makes
// instances, and CFPlugInTypes maps each type UUID to the array of factory UUIDs that serve
// it. The executable is loaded on first use and unloaded again once no instance of its
// factories is accounted for. A plug-in that cannot be used is refused with a message on
// standard error naming the bundle and the reason, and the call answers null.
//
// Where it deliberately does less than the platform documents:
// - Registration is static only: a bundle that asks for dynamic registration
//   (CFPlugInDynamicRegistration) is refused, and factories are registered by no other way.
// - Plug-ins are never unloaded as a whole; their executables are.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFUUID.h"

// A plug-in is its bundle.
typedef qvplat::Bundle* CFPlugInRef;

// The function that CFPlugInFactories names: an instance of `typeUUID`, or null for a type it
// does not make. An instance it makes is accounted for with CFPlugInAddInstanceForFactory.
typedef void* (*CFPlugInFactoryFunction)(CFAllocatorRef allocator, CFUUIDRef typeUUID);

extern const CFStringRef kCFPlugInDynamicRegistrationKey;
extern const CFStringRef kCFPlugInFactoriesKey;
extern const CFStringRef kCFPlugInTypesKey;

CFTypeID CFPlugInGetTypeID();
// The plug-in of the bundle at `plugInURL`, its factories and types registered on first use.
// Null, with a message, for a bundle that has no loadable executable for this process, asks
// for dynamic registration, registers malformed entries, or registers a factory that another
// plug-in registered first.
CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL);
CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn);
// The UUIDs of the factories registered for the type, in order of registration; an empty
// array when there are none. The caller releases the array.
CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID);
CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn);
// An instance (its IUnknown interface) made by the factory, which is called only for a type it
// is registered for, with its plug-in's executable loaded first. Null, with a message, when
// the factory is unknown, does not serve the type, cannot be loaded or found in the
// executable, or makes nothing.
void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID);
// Instance accounting, called by the plug-in's own code as it makes and frees instances.
// The executable is unloaded once the last instance of its factories is removed: at the next
// plug-in call, since the Release that removes it still runs in that executable's code.
void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
