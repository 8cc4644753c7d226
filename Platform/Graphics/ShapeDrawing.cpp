// Rectangles and regions drawn in the current port.

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PixelPattern.h"
#include "Platform/Graphics/PortPainting.h"
#include "Platform/Graphics/Region.h"

using qvplat::Pixel;
using qvplat::RegionShape;

namespace {

void erase(const RegionShape& shape) {
    CGrafPort* port = qvplat::currentPort();
    if (!port) return;
    const Pixel foreground = qvplat::pixelFromColor(port->foreColor);
    const Pixel background = qvplat::pixelFromColor(port->backColor);
    const PixPat pattern = port->backPattern;
    if (const auto solid = qvplat::solidColor(pattern, foreground, background)) {
        return qvplat::fillShape(*port, shape, *solid);
    }
    qvplat::paintShape(*port, shape, [&](int h, int v, Pixel) {
        return qvplat::samplePattern(pattern, h, v, foreground, background).color;
    });
}

void paint(const RegionShape& shape) {
    if (CGrafPort* port = qvplat::currentPort()) qvplat::penShape(*port, shape);
}

// The rectangle's outline, as wide as the pen; a pen wider than half the rectangle fills it.
RegionShape frame(const Rect& r, Point penSize) {
    Rect inner = r;
    inner.top = static_cast<short>(inner.top + penSize.v);
    inner.bottom = static_cast<short>(inner.bottom - penSize.v);
    inner.left = static_cast<short>(inner.left + penSize.h);
    inner.right = static_cast<short>(inner.right - penSize.h);
    return RegionShape::difference(RegionShape(r), RegionShape(inner));
}

}  // namespace

void EraseRect(const Rect* r) {
    if (r) erase(RegionShape(*r));
}

void PaintRect(const Rect* r) {
    if (r) paint(RegionShape(*r));
}

void FrameRect(const Rect* r) {
    CGrafPort* port = qvplat::currentPort();
    if (r && port) qvplat::penShape(*port, frame(*r, port->penSize));
}

void InvertRect(const Rect* r) {
    CGrafPort* port = qvplat::currentPort();
    if (!r || !port) return;
    qvplat::paintShape(*port, RegionShape(*r),
                       [](int, int, Pixel destination) { return destination ^ 0x00FFFFFF; });
}

void EraseRgn(RgnHandle rgn) {
    if (rgn && *rgn) erase(qvplat::shapeOf(rgn));
}

void PaintRgn(RgnHandle rgn) {
    if (rgn && *rgn) paint(qvplat::shapeOf(rgn));
}
