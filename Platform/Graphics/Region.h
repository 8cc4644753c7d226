#pragma once
// The record behind RgnHandle, and the handle's allocation. Private to Platform/.

#include <type_traits>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/RegionShape.h"

struct MacRegion {
    qvplat::RegionShape shape;
};

namespace qvplat {

// The handle's master pointer lives with the record, so the record never moves.
struct RegionBlock {
    MacRegion* master;
    MacRegion region;
};
// DisposeRgn finds the block from the handle, the address of its first member.
static_assert(std::is_standard_layout_v<RegionBlock>);

inline RegionShape& shapeOf(RgnHandle rgn) { return (*rgn)->shape; }

}  // namespace qvplat
