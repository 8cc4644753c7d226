#pragma once
// Painting a shape into a port pixel by pixel, through the port's drawable region. Private to
// Platform/.

#include <functional>

#include "Platform/Graphics/GrafPort.h"
#include "Platform/Graphics/PixelTransfer.h"

namespace qvplat {

using PixelRule = std::function<Pixel(int h, int v, Pixel destination)>;

void paintShape(CGrafPort& port, const RegionShape& shape, const PixelRule& rule);
// The shape in one colour: what paintShape does with a rule answering `color`, row by row.
void fillShape(CGrafPort& port, const RegionShape& shape, Pixel color);
// The shape in the pen's pattern (solid foreground) and mode; source modes count as their
// pattern counterparts.
void penShape(CGrafPort& port, const RegionShape& shape);

}  // namespace qvplat
