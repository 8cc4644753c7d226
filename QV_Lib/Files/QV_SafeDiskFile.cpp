#include "QV_Lib/Files/QV_SafeDiskFile.h"

#include <string>

#include "Platform/Events/CarbonEvents.h"
#include "QV_Lib/Files/QV_FileErrors.h"
#include "QV_Lib/Strings/QV_String.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_DiskFile";

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

}  // namespace

QV_SafeDiskFile::~QV_SafeDiskFile() {
    try {
        QV_DiskFile::Close();
    } catch (...) {
        // Nothing to report from a destructor; the target is untouched either way.
    }
    DiscardTemporaryFile();
}

void QV_SafeDiskFile::DiscardTemporaryFile() {
    if (mReplacing) QV_DiskFile::RemoveFile(mTemporary);
    mReplacing = false;
}

FSRef QV_SafeDiskFile::CreateTemporaryFile(int creator, int type) {
    FSRef folder;
    if (FSFindFolder(mTarget.GetVolumeRef(), kTemporaryFolderType, kCreateFolder, &folder) != noErr)
        fail(kQVFileCreateErr);
    FSCatalogInfo info{};
    auto* finder = reinterpret_cast<FileInfo*>(info.finderInfo);
    finder->fileType = static_cast<OSType>(type);
    finder->fileCreator = static_cast<OSType>(creator);
    unsigned long seed = TickCount();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++seed) {
        HFSUniStr255 name;
        QV_Path::CStringToHFSUniStr(std::to_string(seed).c_str(), name);
        FSRef file;
        OSErr status = FSCreateFileUnicode(&folder, name.length, name.unicode, kFSCatInfoFinderInfo,
                                           &info, &file, nullptr);
        if (status == dupFNErr) continue;
        if (status != noErr) fail(kQVFileCreateErr);
        return file;
    }
    fail(kQVFileCreateErr);
}

void QV_SafeDiskFile::OpenForWrite(const QV_Path& path, int creator, int type) {
    if (mMode != kModeClosed) fail(kQVFileAlreadyOpenErr);
    DiscardTemporaryFile();
    mTarget = path;
    bool isDirectory = false;
    if (Exist(path, &isDirectory) && isDirectory) fail(kQVFileCreateErr);
    FSRef file = CreateTemporaryFile(creator, type);
    mTemporary.SetFSRef(file);
    mReplacing = true;
    try {
        OpenWritingFork(file);
    } catch (...) {
        // An empty temporary file must never be exchanged with the target.
        DiscardTemporaryFile();
        throw;
    }
}

void QV_SafeDiskFile::Close() {
    QV_DiskFile::Close();
    if (!mReplacing) return;
    FSRef temporary;
    mTemporary.GetFSRef(temporary, nullptr);
    OSErr status = PutInPlace(temporary);
    if (status != noErr) ThrowError(status, nullptr, kSourceFile, __LINE__);
    mReplacing = false;
}

OSErr QV_SafeDiskFile::PutInPlace(const FSRef& temporary) {
    FSRef target;
    int found = noErr;
    if (mTarget.GetFSRef(target, &found) != noErr) {
        if (found != fnfErr) return static_cast<OSErr>(found);
        // A first save: the temporary file becomes the target in one step. Without a name
        // the move would keep the temporary file's own.
        QV_String name(mTarget.GetFileName());
        if (!static_cast<CFStringRef>(name)) return bdNamErr;
        OSErr moved = FSMoveObjectSync(&temporary, &mTarget.GetParentRef(), name, nullptr,
                                       kFSFileOperationDoNotMoveAcrossVolumes);
        // Another writer put a target there meanwhile: it is replaced like any other.
        if (moved != dupFNErr) return moved;
        mTarget.GetFSRef(target, nullptr);
    }
    OSErr status = FSExchangeObjects(&temporary, &target);
    if (status == noErr) FSDeleteObject(&temporary);
    return status;
}
