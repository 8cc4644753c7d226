#include <limits>

#include "Platform/Graphics/CGColorSpace.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CGImage.h"

using qvplat::contextCast;

namespace {

constexpr size_t kBytesPerPixel = 4;
// Cairo's own limit on an image surface's sides.
constexpr size_t kMaxSide = 32767;

// The Cairo format whose pixels are laid out as the bitmap info says, if there is one.
bool cairoFormat(size_t bitsPerComponent, CGBitmapInfo info, cairo_format_t& format) {
    if (bitsPerComponent != 8 || (info & kCGBitmapByteOrderMask) != kCGBitmapByteOrder32Host)
        return false;
    switch (info & kCGBitmapAlphaInfoMask) {
        case kCGImageAlphaPremultipliedFirst:
            format = CAIRO_FORMAT_ARGB32;
            return true;
        case kCGImageAlphaNoneSkipFirst:
            format = CAIRO_FORMAT_RGB24;
            return true;
        default:
            return false;
    }
}

bool acceptableRows(size_t width, size_t height, size_t bytesPerRow) {
    return bytesPerRow >= width * kBytesPerPixel && bytesPerRow % kBytesPerPixel == 0 &&
           bytesPerRow <= static_cast<size_t>(std::numeric_limits<int>::max()) &&
           bytesPerRow <= std::numeric_limits<size_t>::max() / height;
}

}  // namespace

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo) {
    cairo_format_t format;
    if (!qvplat::colorSpaceCast(space) || !cairoFormat(bitsPerComponent, bitmapInfo, format))
        return nullptr;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    if (bytesPerRow == 0) bytesPerRow = width * kBytesPerPixel;
    if (!acceptableRows(width, height, bytesPerRow)) return nullptr;
    qvplat::BitmapStorage storage{
        .ownBytes = {},
        .data = static_cast<unsigned char*>(data),
        .width = width,
        .height = height,
        .bytesPerRow = bytesPerRow,
        .info = bitmapInfo,
    };
    if (!data) storage.ownBytes.assign(bytesPerRow * height, 0);
    return CGContext::createBitmap(std::move(storage), format);
}

void* CGBitmapContextGetData(CGContextRef context) {
    CGContext* record = contextCast(context);
    if (!record || !record->bitmap()) return nullptr;
    cairo_surface_flush(cairo_get_target(record->cairo()));
    return record->bitmap()->data;
}

size_t CGBitmapContextGetWidth(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record && record->bitmap() ? record->bitmap()->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record && record->bitmap() ? record->bitmap()->height : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record && record->bitmap() ? record->bitmap()->bytesPerRow : 0;
}

size_t CGBitmapContextGetBitsPerPixel(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record && record->bitmap() ? kBytesPerPixel * 8 : 0;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context) {
    CGContext* record = contextCast(context);
    return record && record->bitmap() ? record->bitmap()->info : 0;
}

// Both keep their first row at the top, so the copy is row for row; pixels without alpha
// become opaque ones.
CGImageRef CGBitmapContextCreateImage(CGContextRef context) {
    CGContext* record = contextCast(context);
    if (!record || !record->bitmap()) return nullptr;
    const qvplat::BitmapStorage& bitmap = *record->bitmap();
    cairo_surface_t* copy = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(bitmap.width), static_cast<int>(bitmap.height));
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cairo_get_target(record->cairo()), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    return CGImage::create(copy, CGImage::Scaling::Smooth);
}
