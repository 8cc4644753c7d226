#pragma once
// The tracking areas of views: each names its view and the caller's ID, and is named by a
// reference that is an id never reused, so a reference to an area that is gone is refused
// instead of reaching freed memory. The window server sends the entered and exited events
// (TrackingAreaCrossings). Private to Platform/.

#include <cstdint>
#include <vector>

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class View;

struct TrackingArea {
    HIViewTrackingAreaRef ref;
    View* view;
    HIViewTrackingAreaID id;
};

class TrackingAreas {
public:
    static TrackingAreas& the();

    HIViewTrackingAreaRef add(View& view, HIViewTrackingAreaID id);
    // Null for an area disposed of or never made.
    const TrackingArea* find(HIViewTrackingAreaRef ref) const;
    bool remove(HIViewTrackingAreaRef ref);
    // A view going away takes its areas along.
    void forget(const View& view);
    // Oldest first.
    const std::vector<TrackingArea>& all() const { return areas_; }

private:
    TrackingAreas() = default;

    std::vector<TrackingArea> areas_;
    std::uintptr_t lastID_ = 0;
};

}  // namespace qvplat
