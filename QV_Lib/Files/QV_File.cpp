#include "QV_Lib/Files/QV_File.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "QV_Lib/Files/QV_FileErrors.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_File";

// A string's length says how many bytes follow; it may come from a damaged file, so the bytes
// are taken in pieces and a false length costs no more memory than the stream really holds.
constexpr int kStringPiece = 64 * 1024;

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

constexpr std::uint16_t byteSwapped(std::uint16_t value) {
    return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

constexpr std::uint32_t byteSwapped(std::uint32_t value) {
    return (value << 24) | ((value << 8) & 0x00FF0000u) | ((value >> 8) & 0x0000FF00u) |
           (value >> 24);
}

// The stream's order is the host's when the file's flag matches it; otherwise bytes swap.
template <class Unsigned>
Unsigned inStreamOrder(Unsigned value, bool littleEndian) {
    constexpr bool hostLittle = std::endian::native == std::endian::little;
    return littleEndian == hostLittle ? value : byteSwapped(value);
}

// The first CR or LF in [begin, end), or end: one pass over the bytes, sixteen at a time where
// the processor compares vectors.
const char* findLineEnd(const char* begin, const char* end) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i ret = _mm_set1_epi8('\r');
    for (; end - begin >= 16; begin += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, ret));
        if (int found = _mm_movemask_epi8(ends)) return begin + std::countr_zero(unsigned(found));
    }
#endif
    while (begin != end && *begin != '\n' && *begin != '\r') ++begin;
    return begin;
}

}  // namespace

void QV_File::Open(int mode) { mMode = mode; }

void QV_File::Close() { mMode = kModeClosed; }

void QV_File::Read(void* buffer, int count) {
    if (!CanRead()) fail(kQVFileNotOpenErr);
    if (count < 0) fail(kQVReadShortErr);
    if (LowRead(buffer, count) < count) fail(kQVReadShortErr);
}

void QV_File::Write(const void* buffer, int count) {
    if (!CanWrite()) fail(kQVFileNotOpenErr);
    if (count < 0) fail(kQVWriteShortErr);
    if (LowWrite(buffer, count) < count) fail(kQVWriteShortErr);
}

void QV_File::Skip(int count) { SetPos(GetPos() + count); }

void QV_File::RequireOpen() const {
    if (mMode == kModeClosed) fail(kQVFileNotOpenErr);
}

int QV_File::GetPos() const {
    RequireOpen();
    return LowGetPos();
}

void QV_File::SetPos(int position) {
    RequireOpen();
    LowSetPos(position);
}

int QV_File::GetSize() const {
    RequireOpen();
    return LowGetSize();
}

void QV_File::SetSize(int size) {
    RequireOpen();
    LowSetSize(size);
}

bool QV_File::IsEOF() const { return GetPos() >= GetSize(); }

void QV_File::Reserve(int) {}

int QV_File::LowRead(void*, int) { fail(kQVUnsupportedErr); }
int QV_File::LowWrite(const void*, int) { fail(kQVUnsupportedErr); }
int QV_File::LowGetPos() const { fail(kQVUnsupportedErr); }
void QV_File::LowSetPos(int) { fail(kQVUnsupportedErr); }
int QV_File::LowGetSize() const { fail(kQVUnsupportedErr); }
void QV_File::LowSetSize(int) { fail(kQVUnsupportedErr); }

std::span<const char> QV_File::PeekBuffered() const { return {}; }

template <class Unsigned>
void QV_File::WriteOrdered(Unsigned value) {
    Unsigned stored = inStreamOrder(value, mLittleEndian);
    Write(&stored, sizeof stored);
}

template <class Unsigned>
Unsigned QV_File::ReadOrdered() {
    Unsigned stored;
    Read(&stored, sizeof stored);
    return inStreamOrder(stored, mLittleEndian);
}

void QV_File::WriteChar(char value) { Write(&value, 1); }
void QV_File::WriteUChar(unsigned char value) { Write(&value, 1); }
void QV_File::WriteShort(short value) { WriteOrdered(static_cast<std::uint16_t>(value)); }
void QV_File::WriteUShort(unsigned short value) { WriteOrdered<std::uint16_t>(value); }
void QV_File::WriteInteger(int value) { WriteOrdered(static_cast<std::uint32_t>(value)); }
void QV_File::WriteUInteger(unsigned int value) { WriteOrdered<std::uint32_t>(value); }
void QV_File::WriteLong(long value) { WriteOrdered(static_cast<std::uint32_t>(value)); }
void QV_File::WriteULong(unsigned long value) { WriteOrdered(static_cast<std::uint32_t>(value)); }

char QV_File::ReadChar() {
    char value;
    Read(&value, 1);
    return value;
}

unsigned char QV_File::ReadUChar() {
    unsigned char value;
    Read(&value, 1);
    return value;
}

short QV_File::ReadShort() { return static_cast<short>(ReadOrdered<std::uint16_t>()); }
unsigned short QV_File::ReadUShort() { return ReadOrdered<std::uint16_t>(); }
int QV_File::ReadInteger() { return static_cast<int>(ReadOrdered<std::uint32_t>()); }
unsigned int QV_File::ReadUInteger() { return ReadOrdered<std::uint32_t>(); }
long QV_File::ReadLong() { return static_cast<std::int32_t>(ReadOrdered<std::uint32_t>()); }
unsigned long QV_File::ReadULong() { return ReadOrdered<std::uint32_t>(); }

void QV_File::WriteString(const std::string& text) {
    int length = static_cast<int>(text.size());
    WriteInteger(length);
    if (length > 0) Write(text.data(), length);
}

std::string QV_File::ReadString() {
    int length = ReadInteger();
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        std::size_t held = text.size();
        int piece = std::min(kStringPiece, length - static_cast<int>(held));
        text.resize(held + piece);
        Read(text.data() + held, piece);
    }
    return text;
}

int QV_File::ReadLine(std::string& line) {
    line.clear();
    for (bool first = true;; first = false) {
        std::span<const char> held = PeekBuffered();
        if (!held.empty()) {
            if (AppendHeldBytes(line, held)) break;
            continue;
        }
        char byte;
        if (!ReadByteUnlessAtEnd(byte)) {
            if (first) return -1;
            break;
        }
        if (TakeLineByte(line, byte)) break;
    }
    return static_cast<int>(line.size());
}

// The end of the stream is found by trying to read, not by comparing the position with the
// size: for a disk file the size costs a call to the file system each time the buffer runs out.
bool QV_File::ReadByteUnlessAtEnd(char& byte) {
    try {
        Read(&byte, 1);
    } catch (const QV_Error& error) {
        if (error.mErrorCode != kQVReadShortErr) throw;
        return false;
    }
    return true;
}

// True when `byte` ends the line; otherwise it joins it.
bool QV_File::TakeLineByte(std::string& line, char byte) {
    if (byte == '\r') SkipLineFeedAfterReturn();
    if (byte == '\r' || byte == '\n') return true;
    line.push_back(byte);
    return false;
}

// Appends the held bytes up to the next line end and consumes that end; true when there was
// one among them.
bool QV_File::AppendHeldBytes(std::string& line, std::span<const char> held) {
    const char* start = held.data();
    std::size_t count = findLineEnd(start, start + held.size()) - start;
    std::size_t kept = line.size();
    if (count == held.size()) {
        line.resize(kept + count);
        Read(line.data() + kept, static_cast<int>(count));
        return false;
    }
    // Decide from the held bytes before Read may refill them; the line end is read with the
    // line and cut off.
    bool isReturn = start[count] == '\r';
    bool lastHeld = count + 1 == held.size();
    std::size_t ending = isReturn && !lastHeld && start[count + 1] == '\n' ? 2 : 1;
    line.resize(kept + count + ending);
    Read(line.data() + kept, static_cast<int>(count + ending));
    line.resize(kept + count);
    if (isReturn && lastHeld) SkipLineFeedAfterReturn();
    return true;
}

// After a CR: a following LF belongs to the same line end; any other byte stays unread.
void QV_File::SkipLineFeedAfterReturn() {
    std::span<const char> held = PeekBuffered();
    char next;
    if (!held.empty()) {
        if (held.front() == '\n') Read(&next, 1);
        return;
    }
    if (ReadByteUnlessAtEnd(next) && next != '\n') SetPos(GetPos() - 1);
}

void QV_File::ReverseShort(short& value) {
    value = static_cast<short>(byteSwapped(static_cast<std::uint16_t>(value)));
}

void QV_File::ReverseUShort(unsigned short& value) { value = byteSwapped(std::uint16_t{value}); }

void QV_File::ReverseInteger(int& value) {
    value = static_cast<int>(byteSwapped(static_cast<std::uint32_t>(value)));
}

void QV_File::ReverseUInteger(unsigned int& value) { value = byteSwapped(std::uint32_t{value}); }

void QV_File::ReverseLong(long& value) {
    value = static_cast<std::int32_t>(byteSwapped(static_cast<std::uint32_t>(value)));
}

void QV_File::ReverseULong(unsigned long& value) {
    value = byteSwapped(static_cast<std::uint32_t>(value));
}
