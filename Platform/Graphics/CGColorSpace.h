#pragma once
// The record behind CGColorSpaceRef. Only the device's RGB space exists: every context draws
// in it. Private to Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"

struct CGColorSpace final : qvplat::Object {
public:
    static CFTypeID typeID();
    static CGColorSpace* createDeviceRGB() { return new CGColorSpace(); }

private:
    CGColorSpace() : Object(typeID()) {}
};

namespace qvplat {

CGColorSpace* colorSpaceCast(CGColorSpaceRef ref);

}  // namespace qvplat
