// The port's clip and visible regions, copied in and out so a caller's region never becomes
// the port's.

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/Region.h"

using qvplat::shapeOf;

namespace {

bool usable(RgnHandle rgn) { return rgn && *rgn; }

}  // namespace

RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn) {
    if (port && usable(clipRgn)) shapeOf(clipRgn) = port->clip;
    return clipRgn;
}

void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn) {
    if (port && usable(clipRgn)) port->clip = shapeOf(clipRgn);
}

RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn) {
    if (port && usable(visRgn)) shapeOf(visRgn) = port->visible;
    return visRgn;
}

void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn) {
    if (port && usable(visRgn)) port->visible = shapeOf(visRgn);
}

void GetClip(RgnHandle rgn) { GetPortClipRegion(qvplat::currentPort(), rgn); }

void SetClip(RgnHandle rgn) { SetPortClipRegion(qvplat::currentPort(), rgn); }

void ClipRect(const Rect* r) {
    if (CGrafPort* port = qvplat::currentPort(); port && r) port->clip = qvplat::RegionShape(*r);
}
