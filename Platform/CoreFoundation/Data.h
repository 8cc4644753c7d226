#pragma once
// The record behind CFDataRef. Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {

class Data final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDataTypeID;

    static Data* create(std::vector<UInt8> bytes, Mutability mutability);

    const std::vector<UInt8>& bytes() const { return bytes_; }
    bool isMutable() const { return mutable_ == Mutability::Mutable; }
    // Edits go through here; immutable data is never handed out as mutable.
    std::vector<UInt8>& editableBytes() { return bytes_; }

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    Data(std::vector<UInt8> bytes, Mutability mutability);

    std::vector<UInt8> bytes_;
    Mutability mutable_;
};

inline const Data* dataCast(CFTypeRef ref) { return objectCast<Data>(ref); }
// The data as mutable, or null for immutable data.
Data* mutableDataCast(CFTypeRef ref);

}  // namespace qvplat
