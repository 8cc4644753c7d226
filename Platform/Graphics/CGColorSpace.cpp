#include "Platform/Graphics/CGColorSpace.h"

using qvplat::colorSpaceCast;

CFTypeID CGColorSpace::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("CGColorSpace");
    return id;
}

namespace qvplat {

CGColorSpace* colorSpaceCast(CGColorSpaceRef ref) {
    return ref && ref->typeID() == CGColorSpace::typeID() ? ref : nullptr;
}

}  // namespace qvplat

CFTypeID CGColorSpaceGetTypeID() { return CGColorSpace::typeID(); }

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return CGColorSpace::createDeviceRGB(); }

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
    if (colorSpaceCast(space)) space->retain();
    return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
    if (colorSpaceCast(space)) space->release();
}
