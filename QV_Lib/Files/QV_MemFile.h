#pragma once
// A stream kept whole in one growable byte block that the file owns, so data can be assembled
// or parsed with the typed operations of any file and then handed on as a block. Failures are
// thrown with the source file "QV_Lib/Files/QV_MemFile"; an exhausted allocation throws
// std::bad_alloc.
//
// The capacity grows in whole kilobytes, exactly to the size needed rounded up. The storage
// under it grows geometrically, so writing a large file a byte at a time costs linear time.

#include <cstddef>

#include "QV_Lib/Files/QV_File.h"

class QV_MemFile : public QV_File {
public:
    // Every constructor leaves the file little-endian and open for reading and writing.
    QV_MemFile();
    QV_MemFile(const void* data, int size);
    // `size` bytes read from `source`'s position on (0: all of them).
    QV_MemFile(QV_File& source, int size);
    // A copy of a relocatable block's contents.
    explicit QV_MemFile(char** handle);
    // A copy of the valid bytes, positioned at 0.
    QV_MemFile(const QV_MemFile& other);
    QV_MemFile& operator=(const QV_MemFile& other);
    ~QV_MemFile() override;

    void Reserve(int count) override;

    // Sets the capacity to `size` rounded up to whole kilobytes (0: no block), keeping the
    // bytes that fit; size and position are clipped to it. A negative size throws -2014.
    virtual void Allocate(int size);
    // Frees the block and leaves the file empty and open for writing only.
    virtual void Clear();
    // The valid bytes (GetSize() of them), or null when there is no block.
    virtual const char* GetBuffer() const;
    // Hands the block to the caller, who frees it with delete[]; the file is left empty.
    virtual char* DetachBuffer();
    virtual void SetBuffer(const void* data, int size);
    // Copies `size` bytes from `source`'s position on (0: all of them) and leaves the position
    // after them; fewer bytes left than asked throws -2008 and changes nothing.
    virtual void SetBuffer(QV_File& source, int size);
    virtual void SetBuffer(char** handle);

    int GetCapacity() const { return mCapacity; }

protected:
    int LowRead(void* buffer, int count) override;
    // Returns 0 (so Write throws -2010) when the end would pass the 32-bit size range.
    int LowWrite(const void* buffer, int count) override;
    int LowGetPos() const override;
    // A position outside 0 to the size throws -2012.
    void LowSetPos(int position) override;
    int LowGetSize() const override;
    // Bytes added at the end read as zeros.
    void LowSetSize(int size) override;
    std::span<const char> PeekBuffered() const override;

    char* mBlock = nullptr;
    int mCapacity = 0;
    int mPosition = 0;
    int mSize = 0;
    std::size_t mStorage = 0;  // bytes the block really holds; at least the capacity

private:
    void Replace(std::size_t storage, int capacity);
    void Empty();
};
