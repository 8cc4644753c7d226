#include "Platform/Display/TrackingAreaCrossings.h"

#include <algorithm>
#include <utility>

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/TrackingAreas.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool boundsHold(const View& view, HIPoint inView) {
    const HIRect bounds = view.bounds();
    return inView.x >= bounds.origin.x && inView.y >= bounds.origin.y &&
           inView.x < bounds.origin.x + bounds.size.width &&
           inView.y < bounds.origin.y + bounds.size.height;
}

// The views around it clip what shows of a view.
bool showsAt(const View& view, HIPoint inRoot) {
    if (!view.isVisible()) return false;
    for (const View* each = &view; each; each = each->superview()) {
        if (!boundsHold(*each, each->fromRoot(inRoot))) return false;
    }
    return true;
}

bool contains(const std::vector<HIViewTrackingAreaRef>& areas, HIViewTrackingAreaRef area) {
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// The location in the view's coordinates, from its own window's root: an area left may belong
// to the window the mouse came from.
HIPoint locationIn(const View& view, Point where) {
    const Window* window = Window::cast(view.window());
    return view.fromRoot(window ? rootLocation(*window, where) : toHIPoint(where));
}

void sendCrossing(UInt32 kind, HIViewTrackingAreaRef ref, Point where, UInt32 modifiers) {
    // An earlier handler may have disposed of the area or its view.
    const TrackingArea* area = TrackingAreas::the().find(ref);
    if (!area) return;
    View& view = *area->view;
    Owned<EventRef> event(Event::create(kEventClassControl, kind, GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamHIViewTrackingArea, typeHIViewTrackingAreaRef, sizeof ref, &ref);
    parameters.set(kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    const HIPoint inView = locationIn(view, where);
    parameters.set(kEventParamMouseLocation, typeHIPoint, sizeof inView, &inView);
    view.sendControlEvent(*event.get());
}

}  // namespace

std::vector<HIViewTrackingAreaRef>& TrackingAreaCrossings::inside() {
    static auto* areas = new std::vector<HIViewTrackingAreaRef>;
    return *areas;
}

void TrackingAreaCrossings::mouseAt(Window* window, Point where, UInt32 modifiers) {
    const HIPoint inRoot = window ? rootLocation(*window, where) : HIPoint{0, 0};
    std::vector<HIViewTrackingAreaRef> now;
    for (const TrackingArea& area : TrackingAreas::the().all()) {
        if (window && area.view->window() == window && showsAt(*area.view, inRoot)) {
            now.push_back(area.ref);
        }
    }
    const std::vector<HIViewTrackingAreaRef> before = std::exchange(inside(), now);
    for (HIViewTrackingAreaRef area : before) {
        if (contains(now, area)) continue;
        sendCrossing(kEventControlTrackingAreaExited, area, where, modifiers);
    }
    for (HIViewTrackingAreaRef area : now) {
        if (contains(before, area)) continue;
        sendCrossing(kEventControlTrackingAreaEntered, area, where, modifiers);
    }
}

}  // namespace qvplat
