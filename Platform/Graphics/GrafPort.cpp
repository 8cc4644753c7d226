// The port record: its surface, its pixel map over the surface's pixels, and the list of live
// ports that CopyBits finds bit maps in.

#include "Platform/Graphics/GrafPort.h"

#include <cairo.h>

#include <algorithm>
#include <unordered_set>

namespace {

std::unordered_set<const CGrafPort*>& livePorts() {
    static std::unordered_set<const CGrafPort*> ports;
    return ports;
}

}  // namespace

CGrafPort::CGrafPort(const Rect& portBounds, short depth) : bounds(portBounds) {
    pixMap.pixelSize = depth;
    pixMap.pixelType = depth > 8 ? 16 : 0;
    pixMap.cmpCount = depth > 8 ? 3 : 1;
    pixMap.cmpSize = depth == 32 ? short{8} : (depth == 16 ? short{5} : depth);
    makeSurface();
    livePorts().insert(this);
}

CGrafPort::~CGrafPort() {
    livePorts().erase(this);
    cairo_surface_destroy(surface);
}

CGrafPort* CGrafPort::fromBitMap(const BitMap* bits) {
    for (const CGrafPort* port : livePorts()) {
        if (reinterpret_cast<const BitMap*>(&port->pixMap) == bits) {
            return const_cast<CGrafPort*>(port);
        }
    }
    return nullptr;
}

CGrafPort* CGrafPort::fromPixMap(PixMapHandle pm) {
    for (const CGrafPort* port : livePorts()) {
        if (&port->pixMapPointer == pm) return const_cast<CGrafPort*>(port);
    }
    return nullptr;
}

bool CGrafPort::isLive(const CGrafPort* port) { return port && livePorts().contains(port); }

void CGrafPort::resize(const Rect& newBounds) {
    bounds = newBounds;
    cairo_surface_destroy(surface);
    makeSurface();
}

void CGrafPort::makeSurface() {
    const int w = std::max(width(), 0);
    const int h = std::max(height(), 0);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (data) std::fill_n(data, static_cast<std::size_t>(stride) * h, 0xFF);
    cairo_surface_mark_dirty(surface);
    pixMap.baseAddr = reinterpret_cast<Ptr>(data);
    pixMap.rowBytes = static_cast<short>((stride & kRowBytesMask) | kPixMapRowBytesFlag);
    pixMap.bounds = bounds;
    visible = qvplat::RegionShape(bounds);
}

void CGrafPort::beginPixels() { cairo_surface_flush(surface); }

void CGrafPort::endPixels() {
    cairo_surface_mark_dirty(surface);
    noteDrawn(bounds);
}

std::uint32_t& CGrafPort::at(int h, int v) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<std::uint32_t*>(data + stride * (v - bounds.top))[h - bounds.left];
}

qvplat::RegionShape CGrafPort::drawableRegion() const {
    using qvplat::RegionShape;
    return RegionShape::intersection(RegionShape::intersection(RegionShape(bounds), visible), clip);
}

cairo_t* CGrafPort::newContext() const {
    cairo_t* context = cairo_create(surface);
    cairo_translate(context, -bounds.left, -bounds.top);
    const qvplat::RegionShape drawable = drawableRegion();
    for (const Rect& r : drawable.rects()) {
        cairo_rectangle(context, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    cairo_clip(context);
    noteDrawn(drawable.bounds());
    return context;
}

namespace {

qvplat::WindowPortDrawn gWindowPortDrawn = nullptr;

}  // namespace

void qvplat::setWindowPortDrawn(WindowPortDrawn observer) { gWindowPortDrawn = observer; }

void CGrafPort::noteDrawn(const Rect& part) const {
    if (window && gWindowPortDrawn && part.right > part.left && part.bottom > part.top) {
        gWindowPortDrawn(window, part);
    }
}
