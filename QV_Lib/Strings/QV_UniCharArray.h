#pragma once
// An owned, 0-terminated UTF-16 array in a pointer block. Its length is never stored: a block
// of B bytes holds B/2 - 1 units and their terminating 0.

#include "Platform/CoreFoundation/CoreFoundation.h"

class QV_UniCharArray {
public:
    QV_UniCharArray() = default;
    // The calls below need a pointer block where they take a caller's array without a count.
    QV_UniCharArray(const unsigned short* s, unsigned long count);
    explicit QV_UniCharArray(CFStringRef s);
    // Mac Japanese bytes.
    explicit QV_UniCharArray(const char* s);
    virtual ~QV_UniCharArray();

    QV_UniCharArray(const QV_UniCharArray&) = delete;
    QV_UniCharArray& operator=(const QV_UniCharArray&) = delete;

    // With count 0, s must be a pointer block, whose units are all taken.
    void Set(const unsigned short* s, unsigned long count);
    void Set(QV_UniCharArray* other);
    void Set(CFStringRef s);
    // Text that is not Mac Japanese leaves the array empty.
    void Set(const char* s);

    // dst must be a pointer block: as many units as it holds room for are copied and
    // terminated; *count, when given, receives their number.
    void Get(unsigned short* dst, unsigned long* count) const;
    unsigned long Length() const;
    // The 0-terminated units, or null when empty; for platform calls that read UTF-16.
    const unsigned short* GetBuffer() const { return mBlock; }

    // Units in a pointer block (0 for null and for blocks of 3 bytes or less).
    static unsigned long NumChars(const unsigned short* block);

    // -1, 0 or 1 over the units of s (a pointer block), or its first count units when count is
    // not 0 and smaller; an array that begins with those units compares equal.
    int Compare(const unsigned short* s, unsigned long count) const;
    int Compare(QV_UniCharArray* other) const;
    void Clear();

private:
    // Frees the old block and keeps `block`.
    void Adopt(unsigned short* block);

    unsigned short* mBlock = nullptr;
};
