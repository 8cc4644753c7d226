#include "Platform/HIToolbox/TrackingAreas.h"

#include <algorithm>
#include <cstdint>

#include "Platform/HIToolbox/View.h"

namespace qvplat {

TrackingAreas& TrackingAreas::the() {
    // Kept to the end of the process: views may outlive static destruction order.
    static auto* areas = new TrackingAreas;
    return *areas;
}

HIViewTrackingAreaRef TrackingAreas::add(View& view, HIViewTrackingAreaID id) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an id, never dereferenced
    auto ref = reinterpret_cast<HIViewTrackingAreaRef>(++lastID_);
    areas_.push_back(TrackingArea{.ref = ref, .view = &view, .id = id});
    return ref;
}

const TrackingArea* TrackingAreas::find(HIViewTrackingAreaRef ref) const {
    auto found = std::find_if(areas_.begin(), areas_.end(),
                              [ref](const TrackingArea& area) { return area.ref == ref; });
    return found == areas_.end() ? nullptr : &*found;
}

bool TrackingAreas::remove(HIViewTrackingAreaRef ref) {
    return std::erase_if(areas_, [ref](const TrackingArea& area) { return area.ref == ref; }) > 0;
}

void TrackingAreas::forget(const View& view) {
    std::erase_if(areas_, [&view](const TrackingArea& area) { return area.view == &view; });
}

}  // namespace qvplat

using qvplat::TrackingAreas;

OSStatus HIViewNewTrackingArea(HIViewRef view, HIShapeRef shape, HIViewTrackingAreaID id,
                               HIViewTrackingAreaRef* outArea) {
    qvplat::View* self = qvplat::View::cast(view);
    // No shape can be made here, so none can be passed.
    if (!self || shape || !outArea) return paramErr;
    *outArea = TrackingAreas::the().add(*self, id);
    return noErr;
}

OSStatus HIViewGetTrackingAreaID(HIViewTrackingAreaRef area, HIViewTrackingAreaID* outID) {
    const qvplat::TrackingArea* found = TrackingAreas::the().find(area);
    if (!found || !outID) return paramErr;
    *outID = found->id;
    return noErr;
}

OSStatus HIViewDisposeTrackingArea(HIViewTrackingAreaRef area) {
    return TrackingAreas::the().remove(area) ? noErr : paramErr;
}
