#pragma once
// A disk file that replaces an existing target safely: the new contents go to a temporary
// file on the target's volume, which is exchanged with the target only in Close. Until then
// the target keeps its old contents, whatever happens to the writer.

#include "QV_Lib/Files/QV_DiskFile.h"

class QV_SafeDiskFile : public QV_DiskFile {
public:
    enum : int { kNameAttempts = 21 };

    QV_SafeDiskFile() = default;
    // Closes as a plain disk file: the target keeps its old contents, and the temporary file
    // with the unfinished new ones is deleted.
    ~QV_SafeDiskFile() override;

    // A missing target is written in place; a folder is refused with -2005.
    void OpenForWrite(const QV_Path& path, int creator, int type) override;
    // The exchange, after which the temporary file (holding the old contents) is deleted. A
    // failed exchange throws the platform's status and leaves the target as it was.
    void Close() override;

private:
    FSRef CreateTemporaryFile(int creator, int type);
    void DiscardTemporaryFile();

    QV_Path mTarget;
    QV_Path mTemporary;
    bool mReplacing = false;
};
