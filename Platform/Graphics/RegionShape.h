#pragma once
// The set of pixels a region covers, kept in one canonical form: horizontal bands from top to
// bottom, each a list of disjoint spans from left to right, no two touching bands with the
// same spans. Equal sets have equal forms, and the set operations are exact. Private to
// Platform/.

#include <functional>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

class RegionShape {
public:
    struct Span {
        short left;
        short right;
        bool operator==(const Span&) const = default;
    };
    struct Band {
        short top;
        short bottom;
        std::vector<Span> spans;
        bool operator==(const Band&) const = default;
    };

    RegionShape() = default;
    // An empty rectangle gives the empty region.
    explicit RegionShape(const Rect& rect);
    // From bands in order from top to bottom, each with sorted, disjoint, non-empty spans;
    // touching bands with the same spans are merged.
    static RegionShape fromBands(std::vector<Band> bands);
    // Everything a port can address.
    static RegionShape wideOpen();

    static RegionShape intersection(const RegionShape& a, const RegionShape& b);
    static RegionShape united(const RegionShape& a, const RegionShape& b);
    static RegionShape difference(const RegionShape& a, const RegionShape& b);
    static RegionShape symmetricDifference(const RegionShape& a, const RegionShape& b);

    bool isEmpty() const { return bands_.empty(); }
    // The smallest rectangle around the region; all zeros when it is empty.
    Rect bounds() const;
    bool contains(Point point) const;
    void offset(short dh, short dv);
    // Disjoint rectangles covering the region, band by band.
    std::vector<Rect> rects() const;
    const std::vector<Band>& bands() const { return bands_; }
    bool operator==(const RegionShape&) const = default;

private:
    using Keep = std::function<bool(bool inA, bool inB)>;
    static RegionShape combine(const RegionShape& a, const RegionShape& b, const Keep& keep);
    void appendBand(short top, short bottom, std::vector<Span> spans);

    std::vector<Band> bands_;
};

}  // namespace qvplat
