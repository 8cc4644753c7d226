// PNG images from arbitrary bytes: CGImageCreateWithPNGDataProvider answers null or an image
// of a size within the decoder's limits, and the image draws scaled and flipped into a small
// bitmap context without reading or writing outside either.
#include <cstdint>
#include <cstdlib>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/CoreGraphics.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void drawInto(CGImageRef image) {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(
        nullptr, 16, 16, 8, 0, space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    CGContextDrawImage(context, CGRectMake(0, 0, 16, 16), image);
    CGRect bounds = CGRectMake(-3, 5, 7, 30);
    check(HIViewDrawCGImage(context, &bounds, image) == noErr);
    CGContextRelease(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t live = qvplat::Object::liveCount();
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, data, size, nullptr);
    for (bool interpolate : {true, false}) {
        CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, interpolate,
                                                            kCGRenderingIntentDefault);
        if (!image) continue;
        std::size_t width = CGImageGetWidth(image), height = CGImageGetHeight(image);
        check(width > 0 && width <= qvplat::kMaxImageSide);
        check(height > 0 && height <= qvplat::kMaxImageSide);
        check(width * height <= qvplat::kMaxImagePixels);
        drawInto(image);
        CGImageRelease(image);
    }
    CGDataProviderRelease(provider);
    check(qvplat::Object::liveCount() == live);
    return 0;
}
