#include "Platform/CoreFoundation/Data.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

namespace qvplat {
namespace {

// Descriptions show this many leading bytes, then an ellipsis.
constexpr std::size_t kDescribedBytes = 64;

bool validRange(const std::vector<UInt8>& bytes, CFRange range) {
    return range.location >= 0 && range.length >= 0 &&
           static_cast<std::size_t>(range.location) <= bytes.size() &&
           static_cast<std::size_t>(range.length) <= bytes.size() - range.location;
}

}  // namespace

Data::Data(std::vector<UInt8> bytes, Mutability mutability)
    : Object(kTypeID), bytes_(std::move(bytes)), mutable_(mutability) {}

Data* Data::create(std::vector<UInt8> bytes, Mutability mutability) {
    return new Data(std::move(bytes), mutability);
}

bool Data::equals(const Object& other) const {
    return bytes_ == static_cast<const Data&>(other).bytes_;
}

CFHashCode Data::hash() const {
    CFHashCode hash = 14695981039346656037ull;
    for (UInt8 byte : bytes_) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

std::u16string Data::description() const {
    std::string text = "{length = " + std::to_string(bytes_.size()) + ", bytes = 0x";
    std::size_t shown = std::min(bytes_.size(), kDescribedBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes_[i]);
        text += hex;
    }
    text += shown < bytes_.size() ? "...}" : "}";
    return Object::description() + std::u16string(text.begin(), text.end());
}

Data* mutableDataCast(CFTypeRef ref) {
    Data* data = mutableObjectCast<Data>(ref);
    return data && data->isMutable() ? data : nullptr;
}

}  // namespace qvplat

using qvplat::Data;
using qvplat::dataCast;
using qvplat::Mutability;
using qvplat::mutableDataCast;

namespace {

const std::vector<UInt8> kNoBytes;

const std::vector<UInt8>& bytesOf(CFDataRef data) {
    const Data* object = dataCast(data);
    return object ? object->bytes() : kNoBytes;
}

bool validRange(CFDataRef data, CFRange range) { return qvplat::validRange(bytesOf(data), range); }

}  // namespace

CFTypeID CFDataGetTypeID() { return Data::kTypeID; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    if (length < 0 || (!bytes && length > 0)) return nullptr;
    return Data::create(std::vector<UInt8>(bytes, bytes + length), Mutability::Immutable);
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef data) {
    if (!dataCast(data)) return nullptr;
    return Data::create(bytesOf(data), Mutability::Immutable);
}

// The capacity is a hint only: mutable data grows as needed.
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex) {
    return Data::create({}, Mutability::Mutable);
}

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex, CFDataRef data) {
    if (!dataCast(data)) return nullptr;
    return Data::create(bytesOf(data), Mutability::Mutable);
}

CFIndex CFDataGetLength(CFDataRef data) { return static_cast<CFIndex>(bytesOf(data).size()); }

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    const Data* object = dataCast(data);
    return object ? object->bytes().data() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data) {
    Data* object = mutableDataCast(data);
    return object ? object->editableBytes().data() : nullptr;
}

void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer) {
    if (!buffer || !validRange(data, range)) return;
    const auto& bytes = bytesOf(data);
    std::copy_n(bytes.begin() + range.location, range.length, buffer);
}

void CFDataSetLength(CFMutableDataRef data, CFIndex length) {
    Data* object = mutableDataCast(data);
    if (!object || length < 0) return;
    try {
        object->editableBytes().resize(length);
    } catch (const std::exception&) {
        // A length beyond memory leaves the data as it was; nothing throws past the call.
    }
}

void CFDataIncreaseLength(CFMutableDataRef data, CFIndex extraLength) {
    if (extraLength > 0) CFDataSetLength(data, CFDataGetLength(data) + extraLength);
}

void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length) {
    CFDataReplaceBytes(data, CFRangeMake(CFDataGetLength(data), 0), bytes, length);
}

void CFDataReplaceBytes(CFMutableDataRef data, CFRange range, const UInt8* newBytes,
                        CFIndex newLength) {
    Data* object = mutableDataCast(data);
    if (!object || !validRange(data, range) || newLength < 0 || (!newBytes && newLength > 0))
        return;
    // The new bytes may lie inside the data itself; take them before the edit moves them.
    std::vector<UInt8> replacement(newBytes, newBytes + newLength);
    auto& bytes = object->editableBytes();
    auto first = bytes.begin() + range.location;
    bytes.insert(bytes.erase(first, first + range.length), replacement.begin(), replacement.end());
}

void CFDataDeleteBytes(CFMutableDataRef data, CFRange range) {
    CFDataReplaceBytes(data, range, nullptr, 0);
}
