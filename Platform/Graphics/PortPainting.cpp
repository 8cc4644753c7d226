// Pixel-exact painting: every drawing call reduces to a shape and a rule for each pixel in it.

#include "Platform/Graphics/PortPainting.h"

#include <algorithm>

namespace qvplat {

void paintShape(CGrafPort& port, const RegionShape& shape, const PixelRule& rule) {
    const RegionShape reached = RegionShape::intersection(shape, port.drawableRegion());
    if (reached.isEmpty()) return;
    port.beginPixels();
    for (const Rect& r : reached.rects()) {
        for (int v = r.top; v < r.bottom; ++v) {
            for (int h = r.left; h < r.right; ++h) {
                Pixel& pixel = port.at(h, v);
                pixel = rule(h, v, pixel);
            }
        }
    }
    port.endPixels();
}

void fillShape(CGrafPort& port, const RegionShape& shape, Pixel color) {
    const RegionShape reached = RegionShape::intersection(shape, port.drawableRegion());
    if (reached.isEmpty()) return;
    port.beginPixels();
    for (const Rect& r : reached.rects()) {
        for (int v = r.top; v < r.bottom; ++v)
            std::fill_n(&port.at(r.left, v), r.right - r.left, color);
    }
    port.endPixels();
}

void penShape(CGrafPort& port, const RegionShape& shape) {
    const short mode = isPatternMode(port.penMode)
                           ? port.penMode
                           : static_cast<short>((port.penMode & 7) + patCopy);
    const Pixel foreground = pixelFromColor(port.foreColor);
    const Pixel background = pixelFromColor(port.backColor);
    if (mode == patCopy) return fillShape(port, shape, foreground);
    paintShape(port, shape, [&](int, int, Pixel destination) {
        return transferPattern(mode, true, foreground, background, destination);
    });
}

}  // namespace qvplat
