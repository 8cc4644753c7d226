#pragma once
// The File Manager and the Folder Manager: references to existing files and folders,
// specifications of a name in a folder, catalog information, data forks, moving objects, the
// exchange of two files' contents and the user's special folders.
//
// Names cross this surface as UTF-16 (HFSUniStr255 and name/length pairs) or as Mac
// Japanese Pascal strings (FSSpec) and become the file system's UTF-8 names. A name that is
// empty, holds '/' or NUL, is "." or "..", cannot be converted or takes more than 255 bytes
// in UTF-8 is refused with bdNamErr (empty: errFSMissingName; too long: errFSNameTooLong).

#include <cstddef>

#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreFoundation/MacTypes.h"

// File Manager statuses beyond those every manager shares (MacTypes.h holds noErr,
// paramErr, eofErr, fnfErr and dupFNErr).
enum : OSStatus {
    dirFulErr = -33,
    dskFulErr = -34,
    nsvErr = -35,
    ioErr = -36,
    bdNamErr = -37,
    fnOpnErr = -38,
    posErr = -40,
    tmfoErr = -42,
    wPrErr = -44,
    fLckdErr = -45,
    vLckdErr = -46,
    fBsyErr = -47,
    opWrErr = -49,
    rfNumErr = -51,
    permErr = -54,
    wrPermErr = -61,
    dirNFErr = -120,
    notAFileErr = -1302,
    diffVolErr = -1303,
    errFSBadFSRef = -1401,
    errFSBadForkName = -1402,
    errFSBadBuffer = -1403,
    errFSBadForkRef = -1404,
    errFSBadInfoBitmap = -1405,
    errFSNotAFolder = -1407,
    errFSForkNotFound = -1409,
    errFSNameTooLong = -1410,
    errFSMissingName = -1411,
    errFSBadPosMode = -1412,
    errFSRefsDifferent = -1420,
    afpAccessDenied = -5000,
};

typedef SInt16 FSVolumeRefNum;
typedef SInt16 FSIORefNum;
typedef UInt32 FSCatalogInfoBitmap;

// Names an existing file or folder. Opaque, of the platform's size, and a plain value that
// may be copied and stored by its bytes: it holds the index of the object's entry in the
// process's table of known objects, and that entry holds the object's identity (device and
// inode) and its path. References to the same object therefore share one entry and compare
// equal with FSCompareFSRefs. An all-zero FSRef names nothing (errFSBadFSRef).
struct FSRef {
    UInt8 hidden[80];
};
typedef FSRef* FSRefPtr;

// A name in a folder, whether or not an object of that name exists: the folder is named
// by its volume reference number and directory id (from FSGetCatalogInfo or FSMakeFSSpec),
// the name is a Mac Japanese Pascal string of up to 255 bytes.
struct FSSpec {
    FSVolumeRefNum vRefNum;
    SInt32 parID;
    Str255 name;
};
typedef FSSpec* FSSpecPtr;

// The directory id given as the parent of the root folder, which has no other.
inline constexpr SInt32 fsRtParID = 1;

// Finder information, kept big-endian in the extended attribute "user.qv.FinderInfo"
// (32 bytes: the basic record, then the extended one); read in the processor's order.
struct FileInfo {
    OSType fileType;
    OSType fileCreator;
    UInt16 finderFlags;
    Point location;
    UInt16 reservedField;
};
struct FolderInfo {
    Rect windowBounds;
    UInt16 finderFlags;
    Point location;
    UInt16 reservedField;
};
struct ExtendedFileInfo {
    SInt16 reserved1[4];
    UInt16 extendedFinderFlags;
    SInt16 reserved2;
    SInt32 putAwayFolderID;
};
struct ExtendedFolderInfo {
    Point scrollPosition;
    SInt32 reserved1;
    UInt16 extendedFinderFlags;
    SInt16 reserved2;
    SInt32 putAwayFolderID;
};

enum : UInt16 {
    kFSNodeLockedMask = 0x0001,
    kFSNodeDataOpenMask = 0x0008,
    kFSNodeIsDirectoryMask = 0x0010,
    kFSNodeForkOpenMask = 0x0080,
};

// The catalog information kept here; a request for other bits is errFSBadInfoBitmap.
enum : FSCatalogInfoBitmap {
    kFSCatInfoNone = 0x00000000,
    kFSCatInfoNodeFlags = 0x00000002,
    kFSCatInfoVolume = 0x00000004,
    kFSCatInfoParentDirID = 0x00000008,
    kFSCatInfoNodeID = 0x00000010,
    kFSCatInfoFinderInfo = 0x00000800,
    kFSCatInfoFinderXInfo = 0x00001000,
    kFSCatInfoDataSizes = 0x00004000,
    kFSCatInfoGettableInfo = 0x0000581E,
    kFSCatInfoSettableInfo = 0x00001800,
};

// finderInfo and extFinderInfo hold a FileInfo and ExtendedFileInfo for a file, a
// FolderInfo and ExtendedFolderInfo for a folder.
struct FSCatalogInfo {
    UInt16 nodeFlags;
    FSVolumeRefNum volume;
    UInt32 parentDirID;
    UInt32 nodeID;
    UInt8 finderInfo[16];
    UInt8 extFinderInfo[16];
    UInt64 dataLogicalSize;
    UInt64 dataPhysicalSize;
};
typedef FSCatalogInfo* FSCatalogInfoPtr;
static_assert(offsetof(FSCatalogInfo, finderInfo) % alignof(FileInfo) == 0);
static_assert(offsetof(FSCatalogInfo, extFinderInfo) % alignof(ExtendedFileInfo) == 0);

// Fork access.
enum : SInt8 {
    fsCurPerm = 0x00,  // read and write when allowed, otherwise read
    fsRdPerm = 0x01,
    fsWrPerm = 0x02,
    fsRdWrPerm = 0x03,
    fsRdWrShPerm = 0x04,  // read and write, shared with other writers
};
// File operations: moving never crosses volumes here, whether or not the caller says so.
enum : OptionBits {
    kFSFileOperationDefaultOptions = 0,
    kFSFileOperationDoNotMoveAcrossVolumes = 0x04,
};

// Positioning modes; higher bits (cache hints) are ignored.
enum : UInt16 {
    fsAtMark = 0,
    fsFromStart = 1,
    fsFromLEOF = 2,
    fsFromMark = 3,
};

// Folder Manager: where to look, and which folder.
enum : FSVolumeRefNum {
    kOnSystemDisk = -32768,
    kOnAppropriateDisk = -32767,
    kSystemDomain = -32766,
    kLocalDomain = -32765,
    kNetworkDomain = -32764,
    kUserDomain = -32763,
};
enum : OSType {
    kCurrentUserFolderType = 'cusr',
    kDocumentsFolderType = 'docs',
    kPreferencesFolderType = 'pref',
    kTemporaryFolderType = 'temp',
    kCachedDataFolderType = 'cach',
    kApplicationSupportFolderType = 'asup',
};
inline constexpr Boolean kCreateFolder = true;
inline constexpr Boolean kDontCreateFolder = false;

// References and specifications. Every out-parameter may be null where the platform allows.
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);
OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2);
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpecPtr fsSpec, FSRef* parentRef);
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo,
                       const FSCatalogInfo* catalogInfo);
// fnfErr, with `spec` filled in, when the folder exists and holds no object of that name;
// an empty name makes the FSSpec of the folder itself.
OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec);
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);
// Follows symbolic links, the last component's included.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// Symbolic links are this platform's aliases: one link is followed, or with
// `resolveAliasChains` every link to the end of the chain; `theRef` changes only on success.
OSErr FSResolveAliasFile(FSRef* theRef, Boolean resolveAliasChains, Boolean* targetIsFolder,
                         Boolean* wasAliased);

// Creating, deleting, renaming, moving.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                          FSRef* newRef, FSSpecPtr newSpec);
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                               FSRef* newRef, FSSpecPtr newSpec, UInt32* newDirID);
// fBsyErr for a folder that is not empty or a file with an open fork.
OSErr FSDeleteObject(const FSRef* ref);
OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
                      TextEncoding textEncodingHint, FSRef* newRef);
// Moves an object into `destDir` of the same volume (diffVolErr otherwise), named `destName`
// or, when that is null, by its own name, in one step: it appears there whole or not at
// all, and never replaces an object of that name (dupFNErr). A file's contents and both
// folders are flushed, so the move survives a crash. `target` names the object moved.
OSErr FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName,
                       FSRef* target, OptionBits options);
// The two files' contents change places atomically; each reference keeps naming the file at
// its place, and each place keeps its permission bits. Both files and their folders are
// flushed first. Where the file system cannot exchange, the source is renamed over the
// destination (taking its bits) and no longer exists.
OSErr FSExchangeObjects(const FSRef* sourceRef, const FSRef* destRef);

// Forks: only the data fork, the file's contents, exists; another fork name is
// errFSForkNotFound. A fork opened for writing (fsWrPerm, fsRdWrPerm, or fsCurPerm where
// allowed) is the file's only writer (opWrErr otherwise) unless every writer shares
// (fsRdWrShPerm). Reading a fork opened only for writing is afpAccessDenied, writing one
// opened only for reading wrPermErr; a reference number not open is rfNumErr.
OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                 SInt8 permissions, FSIORefNum* forkRefNum);
// eofErr, with the bytes that were there, when the end comes first.
OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount);
// A write past the end extends the file, the gap read as zeros.
OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount);
OSErr FSGetForkPosition(FSIORefNum forkRefNum, SInt64* position);
// posErr before the start, eofErr past the end; the mark stays where it was.
OSErr FSSetForkPosition(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset);
OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize);
OSErr FSSetForkSize(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset);
OSErr FSFlushFork(FSIORefNum forkRefNum);
OSErr FSCloseFork(FSIORefNum forkRefNum);

// The home folder ('cusr', $HOME), Documents ('docs', the XDG documents folder), the
// preferences ('pref'), caches ('cach') and application support ('asup') folders under
// $HOME/Library, and the temporary folder ('temp') of a volume: one private to the user on
// that volume's file system, so a file made there can be renamed over any file of the
// volume. A missing folder is fnfErr unless `createFolder` asks for it.
OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                   FSRef* foundRef);

// File URLs: the reference to what a URL's path names (links followed), and a URL of a
// reference's path, with a final slash for a folder.
Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef);
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* fsRef);
