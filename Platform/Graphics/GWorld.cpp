// Offscreen graphics worlds: a port with its own device, whose pixel map reports the depth
// asked for while the pixels are 32-bit.

#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/QDStatus.h"

namespace {

bool supportedDepth(short depth) {
    return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 || depth == 32;
}

OSErr checkBounds(const Rect& bounds) {
    const long width = bounds.right - bounds.left;
    const long height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0 || width > qvplat::kMaxPortWidth) return paramErr;
    if (static_cast<UInt64>(width * height) > qvplat::kMaxImagePixels) return memFullErr;
    return noErr;
}

OSErr newWorld(GWorldPtr* world, short depth, const Rect* bounds, CTabHandle table) {
    if (!world || !bounds) return paramErr;
    // Colour tables are not modelled: every world is direct colour.
    if (table) return paramErr;
    if (depth == 0) depth = GetPixDepth(GetGDevPixMap(GetMainDevice()));
    if (!supportedDepth(depth)) return cDepthErr;
    if (OSErr status = checkBounds(*bounds); status != noErr) return status;
    auto* port = new CGrafPort(*bounds, depth);
    port->device = GDevice{.gdRect = *bounds, .gdPMap = &port->pixMapPointer};
    port->devicePointer = &port->device;
    *world = port;
    return noErr;
}

}  // namespace

OSErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle, GWorldFlags flags) {
    const OSErr status = newWorld(offscreenGWorld, pixelDepth, boundsRect, cTable);
    if (status == noErr && (flags & pixelsLocked)) LockPixels(GetGWorldPixMap(*offscreenGWorld));
    qvplat::setQDError(status);
    return status;
}

void DisposeGWorld(GWorldPtr offscreenGWorld) {
    if (!CGrafPort::isLive(offscreenGWorld) || !offscreenGWorld->devicePointer) return;
    qvplat::forgetPort(offscreenGWorld);
    delete offscreenGWorld;
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld) { return GetPortPixMap(offscreenGWorld); }

GDHandle GetGWorldDevice(GWorldPtr offscreenGWorld) {
    if (!offscreenGWorld || !offscreenGWorld->devicePointer) return GetMainDevice();
    return &offscreenGWorld->devicePointer;
}

Boolean LockPixels(PixMapHandle pm) {
    if (!pm) return false;
    if (CGrafPort* port = CGrafPort::fromPixMap(pm)) port->pixelsLocked = true;
    return true;
}

void UnlockPixels(PixMapHandle pm) {
    if (CGrafPort* port = CGrafPort::fromPixMap(pm)) port->pixelsLocked = false;
}

Ptr GetPixBaseAddr(PixMapHandle pm) { return pm && *pm ? (*pm)->baseAddr : nullptr; }

short GetPixDepth(PixMapHandle pm) { return pm && *pm ? (*pm)->pixelSize : short{0}; }
