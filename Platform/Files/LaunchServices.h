#pragma once
// Launch Services: what kind of item a file or folder is, where applications are, and
// opening applications, documents and URLs.
//
// Applications are application bundles (a package whose Info.plist says CFBundlePackageType
// "APPL", or whose folder name ends in ".app"; a package is a folder holding
// Contents/Info.plist) and the desktop entries installed in the desktop's applications
// folders ($XDG_DATA_HOME/applications, those of $XDG_DATA_DIRS). An executable file is an
// application only where a caller names it as one (the application of a launch
// specification): memory cards' file systems mark every file executable, and a document is
// handed to the opener, never run. Applications are looked up in the folders named by the
// setting QV_APPLICATIONS_PATH (colon-separated), otherwise in $HOME/Applications and
// /usr/local/share/qv/Applications, and in the folders directly inside those. An
// application is started directly: a bundle's program or a program file with its documents
// as absolute paths, a desktop entry as its Exec line says. Documents and URLs go to the
// desktop's opener, the program named by the setting QV_OPENER (otherwise "xdg-open"), with
// the absolute path or the URL as its one argument; the desktop's default applications come
// from the program named by QV_MIME_QUERY (otherwise "xdg-mime"), which is given absolute
// paths only. Programs are started without a shell.

#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/Files/Files.h"

typedef OptionBits LSRequestedInfo;
typedef OptionBits LSItemInfoFlags;
typedef OptionBits LSRolesMask;
typedef OptionBits LSLaunchFlags;

enum : OSStatus {
    kLSUnknownErr = -10810,
    kLSNotAnApplicationErr = -10811,
    kLSDataUnavailableErr = -10813,
    kLSApplicationNotFoundErr = -10814,
    kLSAppDoesNotClaimTypeErr = -10820,
    kLSNoExecutableErr = -10827,
    kLSNoClassicEnvironmentErr = -10828,
};

enum : OSType {
    kLSUnknownType = 0,
    kLSUnknownCreator = 0,
};

enum : LSRequestedInfo {
    kLSRequestExtension = 0x00000001,
    kLSRequestTypeCreator = 0x00000002,
    kLSRequestBasicFlagsOnly = 0x00000004,
    kLSRequestAppTypeFlags = 0x00000008,
    kLSRequestAllFlags = 0x00000010,
    kLSRequestAllInfo = 0xFFFFFFFF,
};

// The basic flags are PlainFile to Invisible and IsVolume; the application type flags add
// IsNativeApp for applications.
enum : LSItemInfoFlags {
    kLSItemInfoIsPlainFile = 0x00000001,
    kLSItemInfoIsPackage = 0x00000002,
    kLSItemInfoIsApplication = 0x00000004,
    kLSItemInfoIsContainer = 0x00000008,
    kLSItemInfoIsAliasFile = 0x00000010,
    kLSItemInfoIsSymlink = 0x00000020,
    kLSItemInfoIsInvisible = 0x00000040,
    kLSItemInfoIsNativeApp = 0x00000080,
    kLSItemInfoIsVolume = 0x00001000,
};

// The desktop knows no roles: every mask asks for the default application.
enum : LSRolesMask {
    kLSRolesNone = 0x00000001,
    kLSRolesViewer = 0x00000002,
    kLSRolesEditor = 0x00000004,
    kLSRolesAll = 0xFFFFFFFF,
};

// No flag but kLSLaunchInClassic changes how an application starts here; that one is
// refused, as there is no compatibility environment to start in.
enum : LSLaunchFlags {
    kLSLaunchDefaults = 0x00000001,
    kLSLaunchAndPrint = 0x00000002,
    kLSLaunchDontSwitch = 0x00000200,
    kLSLaunchAsync = 0x00010000,
    kLSLaunchStartClassic = 0x00020000,
    kLSLaunchInClassic = 0x00040000,
    kLSLaunchNewInstance = 0x00080000,
};

// Fields that were not asked for are zero; `extension` (without the dot, null when the name
// has none) is owned by the caller.
struct LSItemInfoRecord {
    LSItemInfoFlags flags;
    OSType filetype;
    OSType creator;
    CFStringRef extension;
};

struct AEDesc;

struct LSLaunchFSRefSpec {
    const FSRef* appRef;  // null: each item opens with its default application
    ItemCount numDocs;
    const FSRef* itemRefs;
    const AEDesc* passThruParams;  // not used here
    LSLaunchFlags launchFlags;
    void* asyncRefCon;
};

OSStatus LSCopyItemInfoForRef(const FSRef* inItemRef, LSRequestedInfo inWhichInfo,
                              LSItemInfoRecord* outItemInfo);
// For file URLs only; other URLs are kLSDataUnavailableErr.
OSStatus LSCopyItemInfoForURL(CFURLRef inURL, LSRequestedInfo inWhichInfo,
                              LSItemInfoRecord* outItemInfo);

// The first application that matches every criterion given: the bundle's CFBundleSignature,
// its CFBundleIdentifier (ignoring case) and its file name, with or without ".app". At least
// one must be given. Either output may be null; the URL is owned by the caller.
OSStatus LSFindApplicationForInfo(OSType inCreator, CFStringRef inBundleID, CFStringRef inName,
                                  FSRef* outAppRef, CFURLRef* outAppURL);
// The desktop's default application for the URL's scheme (for a file URL, the file's type):
// its desktop entry.
OSStatus LSGetApplicationForURL(CFURLRef inURL, LSRolesMask inRoleMask, FSRef* outAppRef,
                                CFURLRef* outAppURL);

// An application is started; any other item is handed to the opener. `outLaunchedRef` is
// written only for an application, as the opener does not say what it started.
OSStatus LSOpenFSRef(const FSRef* inRef, FSRef* outLaunchedRef);
// `outLaunchedURL`, when given, is set to null for the same reason.
OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL);
OSStatus LSOpenFromRefSpec(const LSLaunchFSRefSpec* inLaunchSpec, FSRef* outLaunchedRef);
