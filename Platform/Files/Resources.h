#pragma once
// The Resource Manager: typed, numbered resources read from resource files (the format is
// in ResourceFileFormat.md). Open files form a chain, newest on top; GetResource searches
// from the current file down to the oldest, Get1Resource only the current one. Resources
// are handles (HGetState shows kHandleIsResourceMask) owned by their file: reading one
// twice gives the same handle until it is released, and closing the file disposes of
// every handle it still owns. Files are read whole and never written back, whatever the
// permission they were opened with. Every call sets the status that ResError reports.
//
// Reference number 0 is the system file, an empty file at the bottom of the chain. The
// application's own file, Contents/Resources/<executable name>.rsrc in the main bundle,
// is opened above it the first time the chain is used, when there is one.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Files/Files.h"

typedef SInt16 ResFileRefNum;
typedef SInt16 ResID;
typedef SInt16 ResAttributes;

enum : OSStatus {
    resFNotFound = -193,
    mapReadErr = -199,
};

// Resource attributes, as a file stores them. A locked or purgeable resource's handle is
// made locked or purgeable; the others change nothing here.
enum : ResAttributes {
    resSysHeap = 64,
    resPurgeable = 32,
    resLocked = 16,
    resProtected = 8,
    resPreload = 4,
};

// The status of the last Resource Manager call.
OSErr ResError();

ResFileRefNum CurResFile();
// An unknown reference number sets resFNotFound and leaves the current file.
void UseResFile(ResFileRefNum refNum);

// Opens the file's resource fork; -1 when it cannot be opened (an empty or missing fork:
// eofErr, a damaged one: mapReadErr). The opened file becomes the current one.
ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8 permission);
// Opens the resource file held in the named fork (an empty name: the data fork).
OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                         SInt8 permissions, ResFileRefNum* refNum);
// Disposes of the file's resources; the file below it becomes current when it was. The
// system file stays open.
void CloseResFile(ResFileRefNum refNum);

// Null with resNotFound when no file searched holds the resource.
Handle GetResource(ResType theType, ResID theID);
Handle Get1Resource(ResType theType, ResID theID);
// Disposes of a resource's handle; the next read makes a new one.
void ReleaseResource(Handle theResource);
// The handle stops being a resource and now belongs to the caller (DisposeHandle).
void DetachResource(Handle theResource);
// Any output may be null; a handle that is not a resource sets resNotFound and writes none.
void GetResInfo(Handle theResource, ResID* theID, ResType* theType, Str255 name);

// String `index` (from 1) of the 'STR#' list `strListID` (a 16-bit count, then Pascal
// strings); an empty string when the list or the string is missing.
void GetIndString(Str255 theString, SInt16 strListID, SInt16 index);
