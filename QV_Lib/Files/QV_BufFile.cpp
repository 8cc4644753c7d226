#include "QV_Lib/Files/QV_BufFile.h"

#include <algorithm>
#include <cstring>

#include "QV_Lib/Files/QV_FileErrors.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_BufFile";

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

}  // namespace

QV_BufFile::QV_BufFile(int size)
    : mBuffer(new char[size < 1 ? kDefaultBufferSize : size]),
      mCapacity(size < 1 ? kDefaultBufferSize : size) {}

QV_BufFile::~QV_BufFile() = default;

void QV_BufFile::RequireOpen() const {
    if (mMode == kModeClosed) fail(kQVFileNotOpenErr);
}

void QV_BufFile::Open(int mode) {
    if (mMode != kModeClosed) fail(kQVFileAlreadyOpenErr);
    // One buffer cannot hold read-ahead and pending bytes at once.
    if ((mode & kModeReadWrite) == kModeReadWrite) fail(kQVUnsupportedErr);
    mIndex = 0;
    mValid = 0;
    mLowPos = LowGetPos();
    QV_File::Open(mode);
}

void QV_BufFile::Read(void* buffer, int count) {
    if (!CanRead()) fail(kQVFileNotOpenErr);
    if (count < 0) fail(kQVReadShortErr);
    if (count <= mValid - mIndex) {
        std::memcpy(buffer, mBuffer.get() + mIndex, count);
        mIndex += count;
        return;
    }
    ReadThroughBuffer(static_cast<char*>(buffer), count);
}

void QV_BufFile::ReadThroughBuffer(char* out, int count) {
    while (count > 0) {
        if (mIndex >= mValid) Fill();
        int piece = std::min(count, mValid - mIndex);
        std::memcpy(out, mBuffer.get() + mIndex, piece);
        mIndex += piece;
        out += piece;
        count -= piece;
    }
}

void QV_BufFile::Write(const void* buffer, int count) {
    if (!CanWrite()) fail(kQVFileNotOpenErr);
    if (count < 0) fail(kQVWriteShortErr);
    if (count <= mCapacity - mIndex) {
        std::memcpy(mBuffer.get() + mIndex, buffer, count);
        mIndex += count;
        return;
    }
    WriteThroughBuffer(static_cast<const char*>(buffer), count);
}

void QV_BufFile::WriteThroughBuffer(const char* in, int count) {
    while (count > 0) {
        if (mIndex == mCapacity) Flush();
        int piece = std::min(count, mCapacity - mIndex);
        std::memcpy(mBuffer.get() + mIndex, in, piece);
        mIndex += piece;
        in += piece;
        count -= piece;
    }
}

void QV_BufFile::Fill() {
    if (!CanRead()) return;
    mIndex = 0;
    mValid = 0;
    int count = LowRead(mBuffer.get(), mCapacity);
    if (count < 1) fail(kQVReadShortErr);
    mValid = count;
    mLowPos += count;
}

void QV_BufFile::Flush() {
    if (!CanWrite()) return;
    while (mIndex >= 1) {
        int written = LowWrite(mBuffer.get(), mIndex);
        if (written < 1) fail(kQVWriteShortErr);
        if (written < mIndex) {
            std::memmove(mBuffer.get(), mBuffer.get() + written, mIndex - written);
        }
        mLowPos += written;
        mIndex -= written;
    }
}

int QV_BufFile::GetPos() const {
    RequireOpen();
    return mLowPos - (mValid - mIndex);
}

void QV_BufFile::SetPos(int position) {
    RequireOpen();
    int bufferStart = mLowPos - mValid;
    if (position >= bufferStart && position < mLowPos) {
        mIndex = position - bufferStart;
        return;
    }
    Flush();
    LowSetPos(position);
    mValid = 0;
    mIndex = 0;
    mLowPos = position;
}

int QV_BufFile::GetSize() const {
    RequireOpen();
    if (CanWrite()) fail(kQVUnsupportedErr);
    return LowGetSize();
}

void QV_BufFile::SetSize(int size) {
    RequireOpen();
    Flush();
    LowSetSize(size);
}

std::span<const char> QV_BufFile::PeekBuffered() const {
    if (!CanRead()) return {};
    return {mBuffer.get() + mIndex, static_cast<std::size_t>(mValid - mIndex)};
}
