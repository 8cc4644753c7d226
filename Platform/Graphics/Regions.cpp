// The region calls over RegionShape. A null handle is refused with paramErr and changes
// nothing.

#include "Platform/Graphics/QDStatus.h"
#include "Platform/Graphics/Region.h"

using qvplat::RegionShape;
using qvplat::shapeOf;

namespace {

bool valid(RgnHandle rgn) {
    if (rgn && *rgn) return true;
    qvplat::setQDError(paramErr);
    return false;
}

void combine(RgnHandle a, RgnHandle b, RgnHandle dst,
             RegionShape (*operation)(const RegionShape&, const RegionShape&)) {
    if (!valid(a) || !valid(b) || !valid(dst)) return;
    shapeOf(dst) = operation(shapeOf(a), shapeOf(b));
    qvplat::setQDError(noErr);
}

}  // namespace

RgnHandle NewRgn() {
    auto* block = new qvplat::RegionBlock{};
    block->master = &block->region;
    qvplat::setQDError(noErr);
    return &block->master;
}

void DisposeRgn(RgnHandle rgn) {
    if (!rgn) return;
    delete reinterpret_cast<qvplat::RegionBlock*>(rgn);
}

void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn) {
    if (!valid(srcRgn) || !valid(dstRgn)) return;
    shapeOf(dstRgn) = shapeOf(srcRgn);
}

void SetEmptyRgn(RgnHandle rgn) {
    if (valid(rgn)) shapeOf(rgn) = RegionShape();
}

void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom) {
    if (valid(rgn)) {
        shapeOf(rgn) =
            RegionShape(Rect{.top = top, .left = left, .bottom = bottom, .right = right});
    }
}

void RectRgn(RgnHandle rgn, const Rect* r) {
    if (!r) {
        qvplat::setQDError(paramErr);
        return;
    }
    if (valid(rgn)) shapeOf(rgn) = RegionShape(*r);
}

void OffsetRgn(RgnHandle rgn, short dh, short dv) {
    if (valid(rgn)) shapeOf(rgn).offset(dh, dv);
}

void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    combine(srcRgnA, srcRgnB, dstRgn, &RegionShape::intersection);
}

void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    combine(srcRgnA, srcRgnB, dstRgn, &RegionShape::united);
}

void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    combine(srcRgnA, srcRgnB, dstRgn, &RegionShape::difference);
}

void XorRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
    combine(srcRgnA, srcRgnB, dstRgn, &RegionShape::symmetricDifference);
}

Boolean EmptyRgn(RgnHandle rgn) { return !valid(rgn) || shapeOf(rgn).isEmpty(); }

Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB) {
    return valid(rgnA) && valid(rgnB) && shapeOf(rgnA) == shapeOf(rgnB);
}

Boolean PtInRgn(Point pt, RgnHandle rgn) { return valid(rgn) && shapeOf(rgn).contains(pt); }

Boolean RectInRgn(const Rect* r, RgnHandle rgn) {
    if (!r || !valid(rgn)) return false;
    return !RegionShape::intersection(RegionShape(*r), shapeOf(rgn)).isEmpty();
}

Rect* GetRegionBounds(RgnHandle region, Rect* bounds) {
    if (!bounds) return nullptr;
    *bounds = valid(region) ? shapeOf(region).bounds() : Rect{};
    return bounds;
}
