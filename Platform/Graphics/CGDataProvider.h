#pragma once
// The record behind CGDataProviderRef: bytes read in place, from a CFData it keeps, or from
// a file read once. Private to Platform/.

#include <span>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"

struct CGDataProvider final : qvplat::Object {
public:
    static CFTypeID typeID();

    // The caller's bytes; release, when given, is called with info as the provider goes.
    static CGDataProvider* createInPlace(void* info, const void* data, size_t size,
                                         CGDataProviderReleaseDataCallback release);
    static CGDataProvider* createRetaining(CFDataRef data);
    static CGDataProvider* createOwning(std::vector<UInt8> bytes);

    std::span<const UInt8> bytes() const { return bytes_; }

private:
    CGDataProvider() : Object(typeID()) {}
    ~CGDataProvider() override;

    std::span<const UInt8> bytes_;
    std::vector<UInt8> ownBytes_;
    qvplat::Owned<CFDataRef> data_;
    void* info_ = nullptr;
    CGDataProviderReleaseDataCallback release_ = nullptr;
};

namespace qvplat {

CGDataProvider* providerCast(CGDataProviderRef ref);

}  // namespace qvplat
