#pragma once
// A buffered stream over the data fork of a file on disk, and the framework's class-wide
// file-system operations. Failures are thrown with the source file "QV_Lib/Files/QV_DiskFile"
// (path resolution errors with "QV_Lib/Files/QV_FilePath"); a failed open leaves the file
// closed.

#include "QV_Lib/Files/QV_BufFile.h"
#include "QV_Lib/Files/QV_FilePath.h"

class QV_DiskFile : public QV_BufFile {
public:
    QV_DiskFile();
    ~QV_DiskFile() override;

    // Flushes a file open for writing and closes its fork; a closed file is left alone. The
    // fork is closed even when the flush throws.
    void Close() override;

    virtual void OpenForRead(const QV_Path& path);
    // An existing file is deleted and made anew with the type and creator.
    virtual void OpenForWrite(const QV_Path& path, int creator, int type);
    // A missing file is made with the type and creator; writing starts after the last byte.
    virtual void OpenForAppend(const QV_Path& path, int creator, int type);
    // -1 while closed.
    virtual int GetFileRef() const;

    // An existing object of that name is deleted first (-2006 if that fails); -2005.
    static void Create(const QV_Path& path, int creator, int type, FSRef* outRef);
    // The same deletion first; -2018.
    static void CreateDirectory(const QV_Path& path, FSRef* outRef);
    // False for nothing of that name; another failure to resolve throws -2003.
    static bool Exist(const QV_Path& path, bool* isDirectory);
    // Never throws: a missing object or a refused deletion is left alone.
    static void RemoveFile(const QV_Path& path);
    // -2004 when missing; -2019 for anything else that is not an empty folder.
    static void RemoveDirectory(const QV_Path& path);
    // On success the path takes the new name.
    static bool RenameFile(QV_Path& path, const char* newName);

protected:
    int LowRead(void* buffer, int count) override;
    int LowWrite(const void* buffer, int count) override;
    int LowGetPos() const override;
    void LowSetPos(int position) override;
    int LowGetSize() const override;
    void LowSetSize(int size) override;

    // Opens the data fork of `ref` for writing and the stream with mode 2; -2002.
    void OpenWritingFork(const FSRef& ref);

    int mForkRef = -1;

private:
    void RequireFork() const;
    void OpenFork(const FSRef& ref, SInt8 permission);
    void CloseFork();
    // Opens the stream over the open fork, or closes the fork again.
    void StartStream(int mode);
};
