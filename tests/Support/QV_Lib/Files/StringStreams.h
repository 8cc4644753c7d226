#pragma once
// Concrete streams over a byte string, so the stream classes can be tested without a disk.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "QV_Lib/Files/QV_BufFile.h"
#include "QV_Lib/Files/QV_File.h"
#include "QV_Lib/Windows/QV_Error.h"

// The bytes and mark of a low-level file, with the primitives every test stream shares.
struct StringStore {
    std::string bytes;
    int position = 0;

    int read(void* buffer, int count) {
        int copied = std::max(0, std::min(count, static_cast<int>(bytes.size()) - position));
        std::memcpy(buffer, bytes.data() + position, copied);
        position += copied;
        return copied;
    }
    int write(const void* buffer, int count) {
        std::size_t end = position + static_cast<std::size_t>(count);
        if (bytes.size() < end) bytes.resize(end);
        std::memcpy(bytes.data() + position, buffer, count);
        position += count;
        return count;
    }
};

// QV_File's own checks and algorithms with no buffer in between.
class StringFile : public QV_File {
public:
    explicit StringFile(std::string bytes = {}, int mode = kModeReadWrite) {
        store.bytes = std::move(bytes);
        Open(mode);
    }
    StringStore store;

protected:
    int LowRead(void* buffer, int count) override { return store.read(buffer, count); }
    int LowWrite(const void* buffer, int count) override { return store.write(buffer, count); }
    int LowGetPos() const override { return store.position; }
    void LowSetPos(int position) override { store.position = position; }
    int LowGetSize() const override { return static_cast<int>(store.bytes.size()); }
    void LowSetSize(int size) override { store.bytes.resize(size); }
};

using LowCalls = std::vector<std::string>;

// A buffered file whose low-level file is a string; it records every low-level call but the
// position ("read 2048", "write 904", "seek 5", "size", "resize 2") so tests see what the
// buffer asked for.
class RecordingBufFile : public QV_BufFile {
public:
    explicit RecordingBufFile(int bufferSize, std::string bytes = {}) : QV_BufFile(bufferSize) {
        store.bytes = std::move(bytes);
    }
    StringStore store;
    mutable LowCalls calls;
    int writeLimit = INT_MAX;  // the most bytes one low-level write accepts
    int readError = 0;         // a code every low-level read throws, when not 0

protected:
    int LowRead(void* buffer, int count) override {
        calls.push_back("read " + std::to_string(count));
        ThrowError(readError, nullptr, "RecordingBufFile", 0);
        return store.read(buffer, count);
    }
    int LowWrite(const void* buffer, int count) override {
        calls.push_back("write " + std::to_string(count));
        return store.write(buffer, std::min(count, writeLimit));
    }
    int LowGetPos() const override { return store.position; }
    void LowSetPos(int position) override {
        calls.push_back("seek " + std::to_string(position));
        store.position = position;
    }
    int LowGetSize() const override {
        calls.push_back("size");
        return static_cast<int>(store.bytes.size());
    }
    void LowSetSize(int size) override {
        calls.push_back("resize " + std::to_string(size));
        store.bytes.resize(size);
    }
};

// Runs `operation` and returns the QV_Error code it threw, or 0 when it threw nothing.
template <class Operation>
int thrownCode(Operation&& operation) {
    try {
        operation();
    } catch (const QV_Error& error) {
        return error.mErrorCode;
    }
    return 0;
}

// The source file named by the QV_Error that `operation` threw, or "" when it threw nothing.
template <class Operation>
std::string thrownFrom(Operation&& operation) {
    try {
        operation();
    } catch (const QV_Error& error) {
        return error.mFile;
    }
    return "";
}
