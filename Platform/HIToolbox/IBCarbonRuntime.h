#pragma once
// Nib files: windows, menus and menu bars described in a bundle's resources and made on
// request. A nib is read whole when it is opened, so a malformed file fails there; the objects
// are made afresh by each Create call and owe nothing to the nib once made. The file format is
// described in NibFileFormat.md beside this header.

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/ToolboxTypes.h"

namespace qvplat {
class Nib;
}  // namespace qvplat

typedef qvplat::Nib* IBNibRef;

enum : OSStatus {
    kIBCarbonRuntimeCantFindNibFile = -10960,
    kIBCarbonRuntimeObjectNotOfRequestedType = -10961,
    kIBCarbonRuntimeCantFindObject = -10962,
};
// A file that is there but is no nib (bad XML, an unknown element or attribute, a value out of
// its range) gives coreFoundationUnknownErr.

// Opens <nibName>.nib in the bundle's resources, searched as CFBundleCopyResourceURL searches
// (the preferred localization first). The caller owns the reference (DisposeNibReference).
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName,
                                        IBNibRef* outNibRef);
// The same in the main bundle.
OSStatus CreateNibReference(CFStringRef nibName, IBNibRef* outNibRef);
void DisposeNibReference(IBNibRef nibRef);

// A new window, hidden, owned by the caller (DisposeWindow).
OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* outWindow);
// A new menu holding one reference, for the caller (ReleaseMenu).
OSStatus CreateMenuFromNib(IBNibRef nibRef, CFStringRef name, MenuRef* outMenuRef);
// A new menu-bar list handle, owned by the caller (DisposeMenuBar); the bar is not installed.
OSStatus CreateMenuBarFromNib(IBNibRef nibRef, CFStringRef name, Handle* outMenuBar);
// Makes the named menu bar the current one.
OSStatus SetMenuBarFromNib(IBNibRef nibRef, CFStringRef name);
