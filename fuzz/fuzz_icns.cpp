// Arbitrary bytes as an icon family file: a malformed one is refused with a status, and any
// icon it makes plots at several sizes, alignments and transforms into a small world and a
// small bitmap context without reading or writing outside them, and goes when released.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Media/Icon.h"
#include "Platform/Media/IconFamilyReader.h"
#include "Platform/Media/Icons.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void plotIntoWorld(IconRef icon) {
    GWorldPtr world = nullptr;
    const Rect bounds{.top = 0, .left = 0, .bottom = 24, .right = 24};
    check(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    const Rect targets[] = {{.top = 2, .left = 3, .bottom = 20, .right = 17},
                            {.top = -40, .left = -8, .bottom = 60, .right = 12},
                            {.top = 5, .left = 5, .bottom = 6, .right = 6}};
    IconTransformType transform = kTransformNone;
    for (const Rect& target : targets) {
        check(PlotIconRef(&target, kAlignBottomRight, transform, 0, icon) == noErr);
        transform = transform == kTransformNone ? kTransformSelectedDisabled : kTransformNone;
    }
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
}

void plotIntoContext(IconRef icon) {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(
        nullptr, 16, 16, 8, 0, space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    const CGRect targets[] = {CGRectMake(-3, 5, 7, 30), CGRectMake(0, 0, 1e9f, 1e-9f)};
    for (const CGRect& target : targets) {
        check(PlotIconRefInContext(context, &target, kAlignTop, kTransformDisabled, nullptr, 0,
                                   icon) == noErr);
    }
    CGContextRelease(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t live = qvplat::Object::liveCount();
    std::vector<qvplat::IconImage> images;
    const OSErr status = qvplat::readIconFamily({data, size}, images);
    check(status == noErr || status == noIconDataAvailableErr);
    check((status == noErr) == !images.empty());
    if (status == noErr) {
        for (const auto& image : images) {
            check(image.width() > 0 && image.width() <= qvplat::kMaxIconSide);
            check(image.height() > 0 && image.height() <= qvplat::kMaxIconSide);
        }
        IconRef icon = qvplat::Icon::create(std::move(images));
        plotIntoWorld(icon);
        plotIntoContext(icon);
        check(ReleaseIconRef(icon) == noErr);
    }
    check(qvplat::Object::liveCount() == live);
    return 0;
}
