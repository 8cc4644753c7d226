#include "QV_Lib/Files/QV_MemRefFile.h"

#include "Platform/CoreFoundation/MacTypes.h"
#include "QV_Lib/Files/QV_FileErrors.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_MemFile";

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

}  // namespace

QV_MemRefFile::QV_MemRefFile(const void* data, int size) { QV_MemRefFile::SetBuffer(data, size); }

QV_MemRefFile::~QV_MemRefFile() { LetGo(); }

// Empties the block fields without freeing, so the base never deletes the caller's bytes.
void QV_MemRefFile::LetGo() { DetachBuffer(); }

void QV_MemRefFile::Reserve(int) { fail(kQVUnsupportedErr); }
void QV_MemRefFile::Allocate(int) { fail(kQVUnsupportedErr); }
void QV_MemRefFile::SetBuffer(QV_File&, int) { fail(kQVUnsupportedErr); }
void QV_MemRefFile::SetBuffer(char**) { fail(kQVUnsupportedErr); }
int QV_MemRefFile::LowWrite(const void*, int) { fail(kQVUnsupportedErr); }
void QV_MemRefFile::LowSetSize(int) { fail(kQVUnsupportedErr); }

void QV_MemRefFile::Clear() {
    LetGo();
    QV_MemFile::Clear();
}

void QV_MemRefFile::SetBuffer(const void* data, int size) {
    if (size < 0) fail(kQVSetSizeErr);
    if (size > 0 && !data) fail(paramErr);
    LetGo();
    // Never written through: every writing operation of this class throws first.
    mBlock = static_cast<char*>(const_cast<void*>(data));
    mCapacity = size;
    mSize = size;
    mPosition = 0;
    mMode = kModeReadWrite;
}
