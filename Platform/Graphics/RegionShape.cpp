// Set operations on regions as sweeps over the union of both regions' edges: every band
// between two consecutive horizontal edges is covered uniformly by each operand, and so is
// every column between two consecutive vertical edges inside it.

#include "Platform/Graphics/RegionShape.h"

#include <algorithm>
#include <limits>

namespace qvplat {

namespace {

using Spans = std::vector<RegionShape::Span>;

const Spans kNoSpans;

// The spans of the band covering [top, bottom), which lies entirely inside one of the
// region's bands or outside all of them.
const Spans& spansAt(const std::vector<RegionShape::Band>& bands, short top) {
    for (const auto& band : bands) {
        if (band.top <= top && top < band.bottom) return band.spans;
        if (band.top > top) break;
    }
    return kNoSpans;
}

bool coveredAt(const Spans& spans, short x) {
    for (const auto& span : spans) {
        if (span.left <= x && x < span.right) return true;
        if (span.left > x) break;
    }
    return false;
}

template <typename Edges>
std::vector<short> sortedUnique(Edges edges) {
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

Spans combineSpans(const Spans& a, const Spans& b, const auto& keep) {
    std::vector<short> xs;
    for (const Spans* spans : {&a, &b}) {
        for (const auto& span : *spans) {
            xs.push_back(span.left);
            xs.push_back(span.right);
        }
    }
    xs = sortedUnique(std::move(xs));
    Spans result;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!keep(coveredAt(a, xs[i]), coveredAt(b, xs[i]))) continue;
        if (!result.empty() && result.back().right == xs[i]) {
            result.back().right = xs[i + 1];
        } else {
            result.push_back({xs[i], xs[i + 1]});
        }
    }
    return result;
}

}  // namespace

RegionShape::RegionShape(const Rect& rect) {
    if (rect.top < rect.bottom && rect.left < rect.right) {
        bands_.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
    }
}

RegionShape RegionShape::fromBands(std::vector<Band> bands) {
    RegionShape result;
    for (auto& band : bands) result.appendBand(band.top, band.bottom, std::move(band.spans));
    return result;
}

RegionShape RegionShape::wideOpen() {
    constexpr short kMin = std::numeric_limits<short>::min();
    constexpr short kMax = std::numeric_limits<short>::max();
    return RegionShape(Rect{.top = kMin, .left = kMin, .bottom = kMax, .right = kMax});
}

RegionShape RegionShape::intersection(const RegionShape& a, const RegionShape& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA && inB; });
}

RegionShape RegionShape::united(const RegionShape& a, const RegionShape& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA || inB; });
}

RegionShape RegionShape::difference(const RegionShape& a, const RegionShape& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA && !inB; });
}

RegionShape RegionShape::symmetricDifference(const RegionShape& a, const RegionShape& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA != inB; });
}

RegionShape RegionShape::combine(const RegionShape& a, const RegionShape& b, const Keep& keep) {
    std::vector<short> ys;
    for (const RegionShape* shape : {&a, &b}) {
        for (const auto& band : shape->bands_) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    }
    ys = sortedUnique(std::move(ys));
    RegionShape result;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        result.appendBand(ys[i], ys[i + 1],
                          combineSpans(spansAt(a.bands_, ys[i]), spansAt(b.bands_, ys[i]), keep));
    }
    return result;
}

void RegionShape::appendBand(short top, short bottom, std::vector<Span> spans) {
    if (spans.empty()) return;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

Rect RegionShape::bounds() const {
    if (bands_.empty()) return Rect{};
    Rect box{.top = bands_.front().top,
             .left = std::numeric_limits<short>::max(),
             .bottom = bands_.back().bottom,
             .right = std::numeric_limits<short>::min()};
    for (const auto& band : bands_) {
        box.left = std::min(box.left, band.spans.front().left);
        box.right = std::max(box.right, band.spans.back().right);
    }
    return box;
}

bool RegionShape::contains(Point point) const {
    return coveredAt(spansAt(bands_, point.v), point.h);
}

// Moved edges stop at the coordinate limits; what is squeezed to nothing there drops out.
void RegionShape::offset(short dh, short dv) {
    auto moved = [](short edge, short delta) {
        return static_cast<short>(std::clamp(edge + delta, int{std::numeric_limits<short>::min()},
                                             int{std::numeric_limits<short>::max()}));
    };
    for (auto& band : bands_) {
        band.top = moved(band.top, dv);
        band.bottom = moved(band.bottom, dv);
        for (auto& span : band.spans) {
            span.left = moved(span.left, dh);
            span.right = moved(span.right, dh);
        }
    }
    *this = united(*this, RegionShape());
}

std::vector<Rect> RegionShape::rects() const {
    std::vector<Rect> result;
    for (const auto& band : bands_) {
        for (const auto& span : band.spans) {
            result.push_back(
                {.top = band.top, .left = span.left, .bottom = band.bottom, .right = span.right});
        }
    }
    return result;
}

}  // namespace qvplat
