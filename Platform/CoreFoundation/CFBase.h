#pragma once
// Counted platform objects: the base types and the calls every object answers.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {
class Object;
class String;
class Data;
class Number;
class BooleanObject;
class Null;
class Array;
class Dictionary;
class UUID;
class URL;
class Date;
class Bundle;
class Allocator;
class Locale;
}  // namespace qvplat

typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFHashCode;
typedef unsigned long CFOptionFlags;
typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;

typedef const void* CFTypeRef;
typedef const qvplat::String* CFStringRef;
typedef qvplat::String* CFMutableStringRef;
typedef const qvplat::Allocator* CFAllocatorRef;
typedef CFTypeRef CFPropertyListRef;

enum CFComparisonResult : CFIndex {
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1,
};
typedef CFComparisonResult (*CFComparatorFunction)(const void* a, const void* b, void* context);

inline constexpr CFIndex kCFNotFound = -1;

struct CFRange {
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

// Allocators are accepted for the platform's signatures; every object uses the C++ heap.
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef object);
CFStringRef CFCopyDescription(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);
CFStringRef CFCopyTypeIDDescription(CFTypeID type);
CFAllocatorRef CFGetAllocator(CFTypeRef object);
// Prints the object's description on standard error, for debugging.
void CFShow(CFTypeRef object);
