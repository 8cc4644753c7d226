#pragma once
// A memory file that reads a caller's bytes in place: nothing is copied, and the bytes are
// never written, grown or freed. The caller keeps them alive while the file uses them. Every
// write, resize or reserve throws -1300 (source file "QV_Lib/Files/QV_MemFile"), although the
// mode says reading and writing.

#include "QV_Lib/Files/QV_MemFile.h"

class QV_MemRefFile : public QV_MemFile {
public:
    QV_MemRefFile() = default;
    QV_MemRefFile(const void* data, int size);
    // Two files borrowing the same bytes would be no clearer than two views of them.
    QV_MemRefFile(const QV_MemRefFile&) = delete;
    QV_MemRefFile& operator=(const QV_MemRefFile&) = delete;
    ~QV_MemRefFile() override;

    void Reserve(int count) override;
    void Allocate(int size) override;
    // Lets go of the caller's bytes without freeing them; open for writing only.
    void Clear() override;
    void SetBuffer(const void* data, int size) override;
    void SetBuffer(QV_File& source, int size) override;
    void SetBuffer(char** handle) override;

protected:
    int LowWrite(const void* buffer, int count) override;
    void LowSetSize(int size) override;

private:
    void LetGo();
};
