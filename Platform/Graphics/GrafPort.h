#pragma once
// The record behind GrafPtr, CGrafPtr and GWorldPtr: a Cairo ARGB32 image surface with the
// port's drawing state. Pixels are kept opaque. Private to Platform/.

#include <cstdint>

#include "Platform/Graphics/GraphicsDevice.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/RegionShape.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace qvplat {

// A pixel map's row must fit its 14-bit rowBytes field.
inline constexpr int kMaxPortWidth = kRowBytesMask / 4;

// Told of drawing into a window's port, the part reached in the port's coordinates: drawing
// comes in the window's draw pass and outside it (a text engine draws a typed character at
// once), and the window server shows a port's pixels only where it knows they changed. The
// window server sets it; null for none.
using WindowPortDrawn = void (*)(WindowRef window, const Rect& part);
void setWindowPortDrawn(WindowPortDrawn observer);

}  // namespace qvplat

struct CGrafPort {
    // A port of the bounds' size, its pixels white; depth is what its pixel map reports.
    CGrafPort(const Rect& bounds, short depth);
    ~CGrafPort();
    CGrafPort(const CGrafPort&) = delete;
    CGrafPort& operator=(const CGrafPort&) = delete;

    // The live port whose pixel map is `bits`, or null.
    static CGrafPort* fromBitMap(const BitMap* bits);
    // The live port whose pixel map handle this is, or null.
    static CGrafPort* fromPixMap(PixMapHandle pm);
    static bool isLive(const CGrafPort* port);

    // New bounds with a new surface of that size (white); the old pixels are dropped. Only
    // an unlocked port's base address may move.
    void resize(const Rect& newBounds);
    int width() const { return bounds.right - bounds.left; }
    int height() const { return bounds.bottom - bounds.top; }

    // Direct pixel access between beginPixels and endPixels, in local coordinates inside the
    // bounds: 0xAARRGGBB words.
    void beginPixels();
    void endPixels();
    std::uint32_t& at(int h, int v);
    // The part of the port drawing reaches: bounds, clip and visible region together.
    qvplat::RegionShape drawableRegion() const;
    // A Cairo context on the surface in local coordinates, clipped to the drawable region;
    // the caller destroys it.
    cairo_t* newContext() const;

    cairo_surface_t* surface = nullptr;
    Rect bounds{};
    PixMap pixMap{};
    PixMapPtr pixMapPointer = &pixMap;
    bool pixelsLocked = false;

    Point penLocation{0, 0};
    Point penSize{1, 1};
    short penMode = patCopy;
    RGBColor foreColor{0, 0, 0};
    RGBColor backColor{0xFFFF, 0xFFFF, 0xFFFF};
    PixPat backPattern{.patType = kOldPatternType, .pat1Data = {}, .rgb = {}};

    short textFont = systemFont;
    Style textFace = normal;
    short textSize = 0;
    short textMode = srcOr;

    qvplat::RegionShape clip = qvplat::RegionShape::wideOpen();
    qvplat::RegionShape visible;
    CQDProcsPtr grafProcs = nullptr;

    // An offscreen world's own device, null for a window's port.
    GDevice device{};
    GDPtr devicePointer = nullptr;
    WindowRef window = nullptr;

private:
    void makeSurface();
    void noteDrawn(const Rect& part) const;
};
