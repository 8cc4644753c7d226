#pragma once
// A disk file that writes its target safely: the new contents go to a temporary file on the
// target's volume, which takes the target's place only in Close, by an exchange with an
// existing target or a move to where a missing one belongs. Until then the target keeps its
// old contents, or stays missing, whatever happens to the writer.

#include "QV_Lib/Files/QV_DiskFile.h"

class QV_SafeDiskFile : public QV_DiskFile {
public:
    enum : int { kNameAttempts = 21 };

    QV_SafeDiskFile() = default;
    // Closes as a plain disk file: the target keeps its old contents, and the temporary file
    // with the unfinished new ones is deleted.
    ~QV_SafeDiskFile() override;

    // A folder is refused with -2005.
    void OpenForWrite(const QV_Path& path, int creator, int type) override;
    // The exchange or the move; after an exchange the temporary file, holding the old
    // contents, is deleted. A failure throws the platform's status and leaves the target as
    // it was.
    void Close() override;

private:
    FSRef CreateTemporaryFile(int creator, int type);
    void DiscardTemporaryFile();
    OSErr PutInPlace(const FSRef& temporary);

    QV_Path mTarget;
    QV_Path mTemporary;
    bool mReplacing = false;
};
