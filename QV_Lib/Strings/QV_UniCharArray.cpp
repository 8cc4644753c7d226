#include "QV_Lib/Strings/QV_UniCharArray.h"

#include <algorithm>
#include <limits>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Strings/QV_UniChars.h"

namespace {

constexpr Size kUnitSize = sizeof(unsigned short);

Size blockSize(const unsigned short* block) {
    return GetPtrSize(reinterpret_cast<Ptr>(const_cast<unsigned short*>(block)));
}

// A zeroed block of `bytes` bytes, so whatever is not copied into it reads as terminators.
unsigned short* newBlock(Size bytes) {
    return reinterpret_cast<unsigned short*>(NewPtrClear(bytes));
}

unsigned short* newBlockForUnits(unsigned long units) {
    // A count whose byte size cannot be expressed gets no block rather than a wrapped one.
    if (units >= static_cast<unsigned long>(std::numeric_limits<Size>::max() / kUnitSize))
        return nullptr;
    return newBlock(static_cast<Size>(units + 1) * kUnitSize);
}

}  // namespace

QV_UniCharArray::QV_UniCharArray(const unsigned short* s, unsigned long count) { Set(s, count); }

QV_UniCharArray::QV_UniCharArray(CFStringRef s) { Set(s); }

QV_UniCharArray::QV_UniCharArray(const char* s) { Set(s); }

QV_UniCharArray::~QV_UniCharArray() { Clear(); }

// Each setter makes the new block before the old one goes, so the source may be this array.
void QV_UniCharArray::Set(const unsigned short* s, unsigned long count) {
    if (!s) return Clear();
    unsigned long units = count > 0 ? count : NumChars(s);
    unsigned short* block = count > 0 ? newBlockForUnits(units) : newBlock(blockSize(s));
    if (block) unimemcpy(block, s, units);
    Adopt(block);
}

void QV_UniCharArray::Set(QV_UniCharArray* other) {
    if (other) Set(other->mBlock, 0);
}

void QV_UniCharArray::Set(CFStringRef s) {
    if (!s) return Clear();
    CFIndex length = CFStringGetLength(s);
    unsigned short* block = newBlockForUnits(static_cast<unsigned long>(length));
    if (block) CFStringGetCharacters(s, CFRangeMake(0, length), block);
    Adopt(block);
}

void QV_UniCharArray::Set(const char* s) {
    CFStringRef text =
        s ? CFStringCreateWithCString(nullptr, s, kCFStringEncodingMacJapanese) : nullptr;
    Set(text);
    if (text) CFRelease(text);
}

void QV_UniCharArray::Get(unsigned short* dst, unsigned long* count) const {
    if (!dst || !mBlock) return;
    // A block too small for even the terminator receives nothing.
    if (blockSize(dst) < kUnitSize) return;
    unsigned long copied = std::min(NumChars(dst), Length());
    unimemcpy(dst, mBlock, copied);
    dst[copied] = 0;
    if (count) *count = copied;
}

unsigned long QV_UniCharArray::Length() const { return NumChars(mBlock); }

unsigned long QV_UniCharArray::NumChars(const unsigned short* block) {
    Size size = block ? blockSize(block) : 0;
    return size > 3 ? static_cast<unsigned long>(size / kUnitSize - 1) : 0;
}

int QV_UniCharArray::Compare(const unsigned short* s, unsigned long count) const {
    if (!mBlock) return -1;
    unsigned long compared = NumChars(s);
    if (count != 0 && count < compared) compared = count;
    unsigned long length = Length();
    for (unsigned long i = 0; i < compared; ++i) {
        if (i >= length || mBlock[i] < s[i]) return -1;
        if (mBlock[i] > s[i]) return 1;
    }
    return 0;
}

int QV_UniCharArray::Compare(QV_UniCharArray* other) const {
    return Compare(other ? other->mBlock : nullptr, 0);
}

void QV_UniCharArray::Clear() { Adopt(nullptr); }

void QV_UniCharArray::Adopt(unsigned short* block) {
    if (mBlock) DisposePtr(reinterpret_cast<Ptr>(mBlock));
    mBlock = block;
}
