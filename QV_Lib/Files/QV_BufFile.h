#pragma once
// A stream with one byte buffer between its public reading and writing and the low-level
// operations of a concrete file. It is open for reading or for writing, never both, so the
// buffer serves as read-ahead or as write-behind. Failures are thrown with the source file
// "QV_Lib/Files/QV_BufFile"; those of the low-level operations pass through unchanged.

#include <memory>

#include "QV_Lib/Files/QV_File.h"

class QV_BufFile : public QV_File {
public:
    enum : int { kDefaultBufferSize = 2048 };

    // A size below 1 means the default.
    explicit QV_BufFile(int size = kDefaultBufferSize);
    QV_BufFile(const QV_BufFile&) = delete;
    QV_BufFile& operator=(const QV_BufFile&) = delete;
    ~QV_BufFile() override;

    // A second open throws -2001, both directions at once -1300. The low-level position is
    // taken from the concrete file, so a file opened with its mark at the end (for appending)
    // reports and moves from where its bytes really go.
    void Open(int mode) override;
    void Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;
    int GetPos() const override;
    // Within the bytes read into the buffer only the index moves.
    void SetPos(int position) override;
    // Not available while writing: -1300.
    int GetSize() const override;
    void SetSize(int size) override;

    // Reads a whole buffer ahead; a low-level read of nothing throws -2008.
    virtual void Fill();
    // Writes every pending byte; a low-level write of nothing throws -2010 and keeps the
    // unwritten bytes.
    virtual void Flush();

protected:
    std::span<const char> PeekBuffered() const override;

    std::unique_ptr<char[]> mBuffer;
    int mCapacity;
    int mIndex = 0;   // the next byte in the buffer
    int mValid = 0;   // bytes read into the buffer; 0 while writing
    int mLowPos = 0;  // where the concrete file stands

private:
    void RequireOpen() const;
    void ReadThroughBuffer(char* out, int count);
    void WriteThroughBuffer(const char* in, int count);
};
