// Lines: the pen's rectangle, hanging below and to the right of each point of the line from
// the pen's position, painted once wherever it passes (so patXor inverts each pixel once).

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PortPainting.h"

using qvplat::RegionShape;

namespace {

// The points of the line from a to b, ends included.
std::vector<Point> linePoints(Point a, Point b) {
    std::vector<Point> points;
    const int dh = std::abs(b.h - a.h);
    const int dv = -std::abs(b.v - a.v);
    const int stepH = a.h < b.h ? 1 : -1;
    const int stepV = a.v < b.v ? 1 : -1;
    int error = dh + dv;
    int h = a.h;
    int v = a.v;
    while (true) {
        points.push_back(Point{.v = static_cast<short>(v), .h = static_cast<short>(h)});
        if (h == b.h && v == b.v) break;
        const int twice = 2 * error;
        if (twice >= dv) {
            error += dv;
            h += stepH;
        }
        if (twice <= dh) {
            error += dh;
            v += stepV;
        }
    }
    return points;
}

// The pixels the pen covers along the line inside `limit`, row by row; the limit keeps the
// pixel mask as small as the part of the port that can show it.
RegionShape penTrack(Point from, Point to, Point penSize, const Rect& limit) {
    const int top = std::max<int>(std::min(from.v, to.v), limit.top);
    const int left = std::max<int>(std::min(from.h, to.h), limit.left);
    const int bottom = std::min<int>(std::max(from.v, to.v) + penSize.v, limit.bottom);
    const int right = std::min<int>(std::max(from.h, to.h) + penSize.h, limit.right);
    if (top >= bottom || left >= right) return RegionShape();
    const int rows = bottom - top;
    const int columns = right - left;
    std::vector<bool> covered(static_cast<std::size_t>(rows) * columns);
    for (const Point p : linePoints(from, to)) {
        for (int v = std::max<int>(p.v, top); v < std::min(p.v + penSize.v, bottom); ++v) {
            for (int h = std::max<int>(p.h, left); h < std::min(p.h + penSize.h, right); ++h) {
                covered[static_cast<std::size_t>(v - top) * columns + (h - left)] = true;
            }
        }
    }
    std::vector<RegionShape::Band> bands;
    for (int v = 0; v < rows; ++v) {
        RegionShape::Band band{static_cast<short>(top + v), static_cast<short>(top + v + 1), {}};
        for (int h = 0; h < columns; ++h) {
            if (!covered[static_cast<std::size_t>(v) * columns + h]) continue;
            const auto x = static_cast<short>(left + h);
            if (!band.spans.empty() && band.spans.back().right == x) {
                band.spans.back().right = static_cast<short>(x + 1);
            } else {
                band.spans.push_back({x, static_cast<short>(x + 1)});
            }
        }
        bands.push_back(std::move(band));
    }
    return RegionShape::fromBands(std::move(bands));
}

}  // namespace

void LineTo(short h, short v) {
    CGrafPort* port = qvplat::currentPort();
    if (!port) return;
    const Point to{.v = v, .h = h};
    if (port->penSize.h > 0 && port->penSize.v > 0) {
        const Rect limit = port->drawableRegion().bounds();
        qvplat::penShape(*port, penTrack(port->penLocation, to, port->penSize, limit));
    }
    port->penLocation = to;
}

void Line(short dh, short dv) {
    if (const CGrafPort* port = qvplat::currentPort()) {
        LineTo(static_cast<short>(port->penLocation.h + dh),
               static_cast<short>(port->penLocation.v + dv));
    }
}
