#include "Platform/Graphics/CGImage.h"

#include "Platform/Graphics/CGDataProvider.h"
#include "Platform/Graphics/CairoImages.h"

using qvplat::imageCast;

CFTypeID CGImage::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("CGImage");
    return id;
}

CGImage::CGImage(cairo_surface_t* surface, Scaling scaling)
    : Object(typeID()), surface_(surface), scaling_(scaling) {}

CGImage::~CGImage() { cairo_surface_destroy(surface_); }

CGImage* CGImage::create(cairo_surface_t* surface, Scaling scaling) {
    return new CGImage(surface, scaling);
}

namespace qvplat {

CGImage* imageCast(CGImageRef ref) {
    return ref && ref->typeID() == CGImage::typeID() ? ref : nullptr;
}

}  // namespace qvplat

CFTypeID CGImageGetTypeID() { return CGImage::typeID(); }

CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                            bool shouldInterpolate, CGColorRenderingIntent) {
    const CGDataProvider* provider = qvplat::providerCast(source);
    if (!provider || decode) return nullptr;
    cairo_surface_t* surface = qvplat::readPNG(provider->bytes());
    if (!surface) return nullptr;
    return CGImage::create(
        surface, shouldInterpolate ? CGImage::Scaling::Smooth : CGImage::Scaling::NearestPixel);
}

CGImageRef CGImageRetain(CGImageRef image) {
    if (imageCast(image)) image->retain();
    return image;
}

void CGImageRelease(CGImageRef image) {
    if (imageCast(image)) image->release();
}

size_t CGImageGetWidth(CGImageRef image) {
    const CGImage* record = imageCast(image);
    return record ? record->width() : 0;
}

size_t CGImageGetHeight(CGImageRef image) {
    const CGImage* record = imageCast(image);
    return record ? record->height() : 0;
}
