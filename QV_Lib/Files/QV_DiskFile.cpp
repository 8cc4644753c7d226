#include "QV_Lib/Files/QV_DiskFile.h"

#include "QV_Lib/Files/QV_FileErrors.h"
#include "QV_Lib/Strings/QV_UniCharArray.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_DiskFile";
constexpr TextEncoding kNoEncodingHint = 0;

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

void failUnless(int status, int code, int line = __builtin_LINE()) {
    if (status != noErr) QV_ThrowFileError(code, kSourceFile, line);
}

// Makes room for a new object of the path's name. An empty name denotes the folder holding
// the path, which is never deleted to make a nameless object.
void deleteExisting(const QV_Path& path, int createCode) {
    if (path.GetFileName()[0] == '\0') fail(createCode);
    FSRef ref;
    int status = noErr;
    if (path.GetFSRef(ref, &status) != noErr) return;
    OSErr deleted = FSDeleteObject(&ref);
    if (deleted != noErr && deleted != fnfErr) fail(kQVDeleteBeforeCreateErr);
}

}  // namespace

QV_DiskFile::QV_DiskFile() = default;

QV_DiskFile::~QV_DiskFile() {
    try {
        QV_DiskFile::Close();
    } catch (...) {
        // A destructor cannot report a failed flush; Close reports it to those who call it.
    }
}

void QV_DiskFile::CloseFork() {
    FSCloseFork(static_cast<FSIORefNum>(mForkRef));
    mForkRef = -1;
    mMode = kModeClosed;
}

void QV_DiskFile::Close() {
    if (mForkRef == -1) return QV_BufFile::Close();
    try {
        if (CanWrite()) Flush();
    } catch (...) {
        CloseFork();
        throw;
    }
    CloseFork();
    QV_BufFile::Close();
}

int QV_DiskFile::GetFileRef() const { return mForkRef; }

void QV_DiskFile::OpenFork(const FSRef& ref, SInt8 permission) {
    HFSUniStr255 forkName;
    failUnless(FSGetDataForkName(&forkName), kQVForkOpenErr);
    FSIORefNum fork = -1;
    OSErr status = FSOpenFork(&ref, forkName.length, forkName.unicode, permission, &fork);
    if (status == fnfErr) fail(kQVFileNotFoundErr);
    failUnless(status, kQVForkOpenErr);
    mForkRef = fork;
}

void QV_DiskFile::StartStream(int mode) {
    try {
        Open(mode);
    } catch (...) {
        CloseFork();
        throw;
    }
}

void QV_DiskFile::OpenForRead(const QV_Path& path) {
    if (mMode != kModeClosed) fail(kQVFileAlreadyOpenErr);
    FSRef ref;
    path.GetFSRef(ref, nullptr);
    OpenFork(ref, fsRdPerm);
    StartStream(kModeRead);
}

void QV_DiskFile::OpenWritingFork(const FSRef& ref) {
    OpenFork(ref, fsWrPerm);
    StartStream(kModeWrite);
}

void QV_DiskFile::OpenForWrite(const QV_Path& path, int creator, int type) {
    if (mMode != kModeClosed) fail(kQVFileAlreadyOpenErr);
    FSRef ref;
    Create(path, creator, type, &ref);
    OpenWritingFork(ref);
}

void QV_DiskFile::OpenForAppend(const QV_Path& path, int creator, int type) {
    if (mMode != kModeClosed) fail(kQVFileAlreadyOpenErr);
    FSRef ref;
    if (!Exist(path, nullptr))
        Create(path, creator, type, &ref);
    else
        path.GetFSRef(ref, nullptr);
    OpenFork(ref, fsWrPerm);
    if (FSSetForkPosition(static_cast<FSIORefNum>(mForkRef), fsFromLEOF, 0) != noErr) {
        CloseFork();
        fail(kQVSetPosErr);
    }
    StartStream(kModeWrite);
}

void QV_DiskFile::RequireFork() const {
    if (mForkRef == -1) fail(kQVFileNotOpenErr);
}

int QV_DiskFile::LowRead(void* buffer, int count) {
    RequireFork();
    ByteCount actual = 0;
    OSErr status = FSReadFork(static_cast<FSIORefNum>(mForkRef), fsAtMark, 0,
                              static_cast<ByteCount>(count), buffer, &actual);
    if (status != noErr && status != eofErr) fail(kQVReadErr);
    return static_cast<int>(actual);
}

int QV_DiskFile::LowWrite(const void* buffer, int count) {
    RequireFork();
    ByteCount actual = 0;
    failUnless(FSWriteFork(static_cast<FSIORefNum>(mForkRef), fsAtMark, 0,
                           static_cast<ByteCount>(count), buffer, &actual),
               kQVWriteErr);
    return static_cast<int>(actual);
}

int QV_DiskFile::LowGetPos() const {
    RequireFork();
    SInt64 position = 0;
    failUnless(FSGetForkPosition(static_cast<FSIORefNum>(mForkRef), &position), kQVGetPosErr);
    return static_cast<int>(position);
}

void QV_DiskFile::LowSetPos(int position) {
    RequireFork();
    failUnless(FSSetForkPosition(static_cast<FSIORefNum>(mForkRef), fsFromStart, position),
               kQVSetPosErr);
}

int QV_DiskFile::LowGetSize() const {
    RequireFork();
    SInt64 size = 0;
    failUnless(FSGetForkSize(static_cast<FSIORefNum>(mForkRef), &size), kQVGetSizeErr);
    return static_cast<int>(size);
}

void QV_DiskFile::LowSetSize(int size) {
    RequireFork();
    failUnless(FSSetForkSize(static_cast<FSIORefNum>(mForkRef), fsFromStart, size), kQVSetSizeErr);
}

void QV_DiskFile::Create(const QV_Path& path, int creator, int type, FSRef* outRef) {
    deleteExisting(path, kQVFileCreateErr);
    HFSUniStr255 name;
    QV_Path::CStringToHFSUniStr(path.GetFileName(), name);
    FSCatalogInfo info{};
    auto* finder = reinterpret_cast<FileInfo*>(info.finderInfo);
    finder->fileType = static_cast<OSType>(type);
    finder->fileCreator = static_cast<OSType>(creator);
    failUnless(FSCreateFileUnicode(&path.GetParentRef(), name.length, name.unicode,
                                   kFSCatInfoFinderInfo, &info, outRef, nullptr),
               kQVFileCreateErr);
}

void QV_DiskFile::CreateDirectory(const QV_Path& path, FSRef* outRef) {
    deleteExisting(path, kQVFolderCreateErr);
    HFSUniStr255 name;
    QV_Path::CStringToHFSUniStr(path.GetFileName(), name);
    failUnless(FSCreateDirectoryUnicode(&path.GetParentRef(), name.length, name.unicode,
                                        kFSCatInfoNone, nullptr, outRef, nullptr, nullptr),
               kQVFolderCreateErr);
}

bool QV_DiskFile::Exist(const QV_Path& path, bool* isDirectory) {
    if (isDirectory) *isDirectory = false;
    FSRef ref;
    int status = noErr;
    path.GetFSRef(ref, &status);
    if (status == fnfErr) return false;
    failUnless(status, kQVExistTestErr);
    if (!isDirectory) return true;
    FSCatalogInfo info{};
    failUnless(FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
               kQVFileInfoErr);
    *isDirectory = (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
    return true;
}

void QV_DiskFile::RemoveFile(const QV_Path& path) {
    FSRef ref;
    int status = noErr;
    if (path.GetFSRef(ref, &status) == noErr) FSDeleteObject(&ref);
}

void QV_DiskFile::RemoveDirectory(const QV_Path& path) {
    FSRef ref;
    int status = noErr;
    path.GetFSRef(ref, &status);
    if (status == fnfErr) fail(kQVFileNotFoundErr);
    failUnless(status, kQVFolderRemoveErr);
    FSCatalogInfo info{};
    failUnless(FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
               kQVFolderRemoveErr);
    // Deleting a file here would surprise a caller who asked for a folder to go.
    if (!(info.nodeFlags & kFSNodeIsDirectoryMask)) fail(kQVFolderRemoveErr);
    failUnless(FSDeleteObject(&ref), kQVFolderRemoveErr);
}

bool QV_DiskFile::RenameFile(QV_Path& path, const char* newName) {
    FSRef ref;
    int status = noErr;
    if (path.GetFSRef(ref, &status) != noErr) return false;
    QV_UniCharArray name(newName);
    if (FSRenameUnicode(&ref, name.Length(), name.GetBuffer(), kNoEncodingHint, nullptr) != noErr)
        return false;
    path.SetFileName(newName);
    return true;
}
