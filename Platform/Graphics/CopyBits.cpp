// CopyBits: the source rectangle is sampled at each destination pixel's centre, bilinearly
// between the source rectangle's own pixels (so a cell of a sheet never takes colour from its
// neighbours), then combined by the transfer mode. transparent samples the nearest pixel, so
// the background colour it keys on is not blended away at edges.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Graphics/PortPainting.h"
#include "Platform/Graphics/QDStatus.h"
#include "Platform/Graphics/Region.h"

using qvplat::Pixel;
using qvplat::RegionShape;

namespace {

constexpr Pixel kWhite = 0xFFFFFFFF;
constexpr short kDitherBit = 64;

// The source rectangle's pixels as they were before the copy, white outside the port. Only
// the part inside the port is kept, so a rectangle reaching far outside costs nothing more.
class SourceImage {
public:
    SourceImage(CGrafPort& port, const Rect& rect) : rect_(rect) {
        SectRect(&rect, &port.bounds, &inside_);
        const int insideWidth = inside_.right - inside_.left;
        pixels_.reserve(static_cast<std::size_t>(insideWidth) * (inside_.bottom - inside_.top));
        port.beginPixels();
        for (int v = inside_.top; v < inside_.bottom; ++v) {
            for (int h = inside_.left; h < inside_.right; ++h) {
                pixels_.push_back(qvplat::overWhite(port.at(h, v)));
            }
        }
    }

    int width() const { return rect_.right - rect_.left; }
    int height() const { return rect_.bottom - rect_.top; }

    // The pixel nearest to (x, y), in the source rectangle's own coordinates from 0.
    Pixel nearest(double x, double y) const {
        return at(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
    }

    Pixel bilinear(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const double tx = x - x0;
        const double ty = y - y0;
        const Pixel p00 = at(x0, y0), p10 = at(x0 + 1, y0);
        const Pixel p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
        Pixel result = 0xFF000000;
        for (int shift : {16, 8, 0}) {
            auto c = [shift](Pixel p) { return static_cast<double>((p >> shift) & 0xFF); };
            const double top = c(p00) + (c(p10) - c(p00)) * tx;
            const double bottom = c(p01) + (c(p11) - c(p01)) * tx;
            const auto value = static_cast<Pixel>(std::lround(top + (bottom - top) * ty));
            result |= std::min<Pixel>(value, 0xFF) << shift;
        }
        return result;
    }

private:
    // Samples past the rectangle's edges repeat its edge pixels.
    Pixel at(int x, int y) const {
        const int h = rect_.left + std::clamp(x, 0, width() - 1);
        const int v = rect_.top + std::clamp(y, 0, height() - 1);
        if (h < inside_.left || h >= inside_.right || v < inside_.top || v >= inside_.bottom) {
            return kWhite;
        }
        const int insideWidth = inside_.right - inside_.left;
        return pixels_[static_cast<std::size_t>(v - inside_.top) * insideWidth +
                       (h - inside_.left)];
    }

    Rect rect_;
    Rect inside_{};
    std::vector<Pixel> pixels_;
};

OSErr copyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
               const Rect* dstRect, short mode, RgnHandle maskRgn) {
    CGrafPort* source = CGrafPort::fromBitMap(srcBits);
    CGrafPort* destination = CGrafPort::fromBitMap(dstBits);
    mode = static_cast<short>(mode & ~kDitherBit);
    if (!source || !destination || !srcRect || !dstRect) return paramErr;
    if (!qvplat::isSourceMode(mode) || (maskRgn && !*maskRgn)) return paramErr;
    if (EmptyRect(srcRect) || EmptyRect(dstRect)) return noErr;

    RegionShape shape(*dstRect);
    if (maskRgn) shape = RegionShape::intersection(shape, qvplat::shapeOf(maskRgn));
    const SourceImage image(*source, *srcRect);
    const double scaleX = static_cast<double>(image.width()) / (dstRect->right - dstRect->left);
    const double scaleY = static_cast<double>(image.height()) / (dstRect->bottom - dstRect->top);
    const Pixel background = qvplat::pixelFromColor(destination->backColor);
    qvplat::paintShape(*destination, shape, [&](int h, int v, Pixel pixel) {
        const double x = (h - dstRect->left + 0.5) * scaleX - 0.5;
        const double y = (v - dstRect->top + 0.5) * scaleY - 0.5;
        const Pixel sample = mode == transparent ? image.nearest(x, y) : image.bilinear(x, y);
        return qvplat::transferSource(mode, sample, pixel, background);
    });
    return noErr;
}

}  // namespace

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, short mode, RgnHandle maskRgn) {
    qvplat::setQDError(copyBits(srcBits, dstBits, srcRect, dstRect, mode, maskRgn));
}
