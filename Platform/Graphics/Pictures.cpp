// Pictures held as handles ('PICT' resources or handles of the same bytes), drawn by decoding
// the image and scaling it onto the destination rectangle, over what is there, through the
// port's drawable region.

#include <cairo.h>

#include "Platform/Files/Resources.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PictureData.h"
#include "Platform/Graphics/QDStatus.h"
#include "Platform/Memory/MacMemory.h"

namespace {

std::optional<qvplat::PictureData> pictureOf(PicHandle picture) {
    auto handle = reinterpret_cast<Handle>(picture);
    if (!handle || !*handle) return std::nullopt;
    const Size size = GetHandleSize(handle);
    if (size <= 0) return std::nullopt;
    return qvplat::parsePicture(
        {reinterpret_cast<const UInt8*>(*handle), static_cast<std::size_t>(size)});
}

void drawImage(CGrafPort& port, cairo_surface_t* image, const Rect& dst) {
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    cairo_t* context = port.newContext();
    cairo_rectangle(context, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
    cairo_clip(context);
    cairo_translate(context, dst.left, dst.top);
    cairo_scale(context, static_cast<double>(dst.right - dst.left) / width,
                static_cast<double>(dst.bottom - dst.top) / height);
    cairo_set_source_surface(context, image, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    cairo_destroy(context);
}

OSErr drawPicture(PicHandle picture, const Rect* dstRect) {
    CGrafPort* port = qvplat::currentPort();
    if (!port || !dstRect) return paramErr;
    const auto data = pictureOf(picture);
    if (!data) return paramErr;
    if (EmptyRect(dstRect)) return noErr;
    cairo_surface_t* image = qvplat::readPNG(data->png);
    if (!image) return paramErr;
    drawImage(*port, image, *dstRect);
    cairo_surface_destroy(image);
    return noErr;
}

}  // namespace

PicHandle GetPicture(short pictureID) {
    return reinterpret_cast<PicHandle>(GetResource('PICT', pictureID));
}

void DrawPicture(PicHandle myPicture, const Rect* dstRect) {
    qvplat::setQDError(drawPicture(myPicture, dstRect));
}

// A picture from a resource file belongs to the file; any other is the caller's handle.
void KillPicture(PicHandle myPicture) {
    auto handle = reinterpret_cast<Handle>(myPicture);
    if (!handle) return;
    if (HGetState(handle) & kHandleIsResourceMask) {
        ReleaseResource(handle);
    } else {
        DisposeHandle(handle);
    }
}

Rect* QDGetPictureBounds(PicHandle picH, Rect* outRect) {
    if (!outRect) return nullptr;
    const auto data = pictureOf(picH);
    *outRect = data ? data->frame : Rect{};
    return outRect;
}
