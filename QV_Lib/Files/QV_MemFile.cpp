#include "QV_Lib/Files/QV_MemFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Files/QV_FileErrors.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_MemFile";
constexpr int kPiece = 1024;
constexpr std::int64_t kMaxCapacity = INT_MAX & ~std::int64_t{kPiece - 1};

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

std::int64_t roundedUp(std::int64_t size) {
    return (size + kPiece - 1) & ~std::int64_t{kPiece - 1};
}

bool isInside(const void* pointer, const char* block, std::size_t size) {
    std::less_equal<const void*> notAfter;
    return block && notAfter(block, pointer) && !notAfter(block + size, pointer);
}

}  // namespace

QV_MemFile::QV_MemFile() { mMode = kModeReadWrite; }

QV_MemFile::QV_MemFile(const void* data, int size) : QV_MemFile() { SetBuffer(data, size); }

QV_MemFile::QV_MemFile(QV_File& source, int size) : QV_MemFile() { SetBuffer(source, size); }

QV_MemFile::QV_MemFile(char** handle) : QV_MemFile() { SetBuffer(handle); }

QV_MemFile::QV_MemFile(const QV_MemFile& other) : QV_MemFile() {
    SetBuffer(other.mBlock, other.mSize);
}

QV_MemFile& QV_MemFile::operator=(const QV_MemFile& other) {
    if (this == &other) return *this;
    Clear();
    Allocate(other.mSize);
    if (other.mSize > 0) std::memcpy(mBlock, other.mBlock, other.mSize);
    mSize = other.mSize;
    mPosition = 0;
    mMode = kModeReadWrite;
    return *this;
}

QV_MemFile::~QV_MemFile() { delete[] mBlock; }

void QV_MemFile::Reserve(int count) {
    std::int64_t end = std::int64_t{mPosition} + count;
    if (end <= mSize) return;
    if (end > kMaxCapacity) throw std::bad_alloc();
    Allocate(static_cast<int>(end));
}

void QV_MemFile::Allocate(int size) {
    if (size < 0) fail(kQVSetSizeErr);
    std::int64_t rounded = roundedUp(size);
    if (rounded > kMaxCapacity) throw std::bad_alloc();
    int capacity = static_cast<int>(rounded);
    if (capacity == mCapacity) return;
    std::size_t wanted = static_cast<std::size_t>(capacity);
    if (capacity == 0) {
        delete[] mBlock;
        mBlock = nullptr;
        mStorage = 0;
    } else if (wanted > mStorage) {
        // Doubling keeps a file written a byte at a time from copying itself again per kilobyte.
        Replace(std::min<std::size_t>(std::max(wanted, 2 * mStorage), kMaxCapacity), capacity);
    } else if (wanted <= mStorage / 4) {
        // A file cut to a quarter of its storage gives the memory back.
        Replace(wanted, capacity);
    }
    mCapacity = capacity;
    mSize = std::min(mSize, capacity);
    mPosition = std::min(mPosition, capacity);
}

// A new block of `storage` bytes holding the valid bytes that fit the new capacity.
void QV_MemFile::Replace(std::size_t storage, int capacity) {
    char* block = new char[storage];
    if (mBlock) {
        int kept = std::min(mSize, capacity);
        if (kept > 0) std::memcpy(block, mBlock, kept);
        delete[] mBlock;
    } else {
        mSize = 0;
        mPosition = 0;
    }
    mBlock = block;
    mStorage = storage;
}

void QV_MemFile::Empty() {
    mBlock = nullptr;
    mCapacity = 0;
    mPosition = 0;
    mSize = 0;
    mStorage = 0;
}

void QV_MemFile::Clear() {
    delete[] mBlock;
    Empty();
    mMode = kModeWrite;
}

const char* QV_MemFile::GetBuffer() const { return mBlock; }

char* QV_MemFile::DetachBuffer() {
    char* block = mBlock;
    Empty();
    return block;
}

void QV_MemFile::SetBuffer(const void* data, int size) {
    if (size < 0) fail(kQVSetSizeErr);
    if (size > 0 && !data) fail(paramErr);
    if (isInside(data, mBlock, mStorage)) {
        // Allocate may free the block the bytes come from.
        std::string copy(static_cast<const char*>(data), size);
        SetBuffer(copy.data(), size);
        return;
    }
    Allocate(size);
    if (size > 0) std::memcpy(mBlock, data, size);
    mPosition = 0;
    mSize = size;
    mMode = kModeReadWrite;
}

void QV_MemFile::SetBuffer(QV_File& source, int size) {
    if (size < 0) fail(kQVReadShortErr);
    int left = source.GetSize() - source.GetPos();
    if (size == 0) size = left;
    if (left < size) fail(kQVReadShortErr);
    if (&source == this) {
        // Clear would drop the very bytes to be copied.
        std::string rest(mBlock + mPosition, size);
        SetBuffer(rest.data(), size);
        mPosition = size;
        return;
    }
    Clear();
    char piece[kPiece];
    for (int copied = 0; copied < size;) {
        int count = std::min(kPiece, size - copied);
        source.Read(piece, count);
        Write(piece, count);
        copied += count;
    }
    mMode = kModeReadWrite;
}

void QV_MemFile::SetBuffer(char** handle) {
    Size size = GetHandleSize(handle);
    if (OSErr status = MemError()) fail(status);
    if (size > INT_MAX) fail(kQVSetSizeErr);
    SignedByte state = HGetState(handle);
    HLock(handle);
    try {
        SetBuffer(*handle, static_cast<int>(size));
    } catch (...) {
        HSetState(handle, state);
        throw;
    }
    HSetState(handle, state);
}

int QV_MemFile::LowRead(void* buffer, int count) {
    int copied = std::min(count, mSize - mPosition);
    if (copied <= 0) return 0;
    std::memcpy(buffer, mBlock + mPosition, copied);
    mPosition += copied;
    return copied;
}

int QV_MemFile::LowWrite(const void* buffer, int count) {
    std::int64_t end = std::int64_t{mPosition} + count;
    if (end > kMaxCapacity) return 0;
    // Allocate would keep a capacity that already is the end rounded up; a byte-at-a-time
    // writer should not pay a virtual call per byte to learn that.
    if (end > mSize && roundedUp(end) != mCapacity) Allocate(static_cast<int>(end));
    if (count > 0) std::memcpy(mBlock + mPosition, buffer, count);
    mPosition += count;
    mSize = std::max(mSize, mPosition);
    return count;
}

int QV_MemFile::LowGetPos() const { return mPosition; }

void QV_MemFile::LowSetPos(int position) {
    if (position < 0 || position > mSize) fail(kQVSetPosErr);
    mPosition = position;
}

int QV_MemFile::LowGetSize() const { return mSize; }

void QV_MemFile::LowSetSize(int size) {
    Allocate(size);
    // New bytes are zeros, as a file grown on disk; the block would otherwise show stale heap.
    if (size > mSize) std::memset(mBlock + mSize, 0, size - mSize);
    mSize = size;
    mPosition = std::min(mPosition, size);
}

std::span<const char> QV_MemFile::PeekBuffered() const {
    if (!CanRead() || mPosition >= mSize) return {};
    return {mBlock + mPosition, static_cast<std::size_t>(mSize - mPosition)};
}
