/*
 * Draws an arc in a user pane and turns it with a timer on the main event loop. The timer only
 * steps the phase and marks the view for redrawing; the draw handler then paints the arc from that
 * phase. Both are given the object as their user data, so the destructor takes both away.
 */
#include "Host/ChasingArrows.h"

#include <algorithm>
#include <iterator>
#include <numbers>

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/Controls.h"

namespace {

constexpr int kPhases = 12;
// In seconds, so the twelve phases make one full turn a second. The 1.0 keeps the division from
// being done in integers, which would give 0.
constexpr EventTimerInterval kTurnInterval = 1.0 / kPhases;
const EventTypeSpec kDrawEvents[] = {{kEventClassControl, kEventControlDraw}};

}  // namespace

ChasingArrows::ChasingArrows(WindowRef window, const Rect& bounds) {
    CreateUserPaneControl(window, &bounds, 0, &view_);
    HIViewSetVisible(view_, false);
    InstallEventHandler(HIObjectGetEventTarget(reinterpret_cast<HIObjectRef>(view_)), drawHandler,
                        std::size(kDrawEvents), kDrawEvents, this, &handler_);
}

ChasingArrows::~ChasingArrows() {
    setVisible(false);
    RemoveEventHandler(handler_);
}

void ChasingArrows::setVisible(bool visible) {
    // A second timer would overwrite timer_, and the first could then no longer be removed, so a
    // repeated call ends here.
    if (visible == this->visible()) return;
    if (visible) {
        InstallEventLoopTimer(GetMainEventLoop(), kTurnInterval, kTurnInterval, turn, this,
                              &timer_);
    } else {
        RemoveEventLoopTimer(timer_);
        timer_ = nullptr;
    }
    HIViewSetVisible(view_, visible);
}

void ChasingArrows::turn(EventLoopTimerRef, void* self) {
    auto* arrows = static_cast<ChasingArrows*>(self);
    arrows->phase_ = (arrows->phase_ + 1) % kPhases;
    HIViewSetNeedsDisplay(arrows->view_, true);
}

// Three quarters of a circle, its gap moving round one step a turn.
OSStatus ChasingArrows::drawHandler(EventHandlerCallRef, EventRef event, void* self) {
    auto* arrows = static_cast<ChasingArrows*>(self);
    CGContextRef context = nullptr;
    if (GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, nullptr, sizeof context,
                          nullptr, &context) != noErr) {
        return eventNotHandledErr;
    }
    HIRect bounds{};
    HIViewGetBounds(arrows->view_, &bounds);
    // The 2 leaves room for the stroke: a 16 by 16 view gives radius 6, and half the line's width
    // takes it to 7 of the 8 there are.
    const CGFloat radius = std::min(bounds.size.width, bounds.size.height) / 2 - 2;
    // At phase 3 the arc starts at pi/2 and ends at 2 pi.
    const auto start = static_cast<CGFloat>(2 * std::numbers::pi * arrows->phase_ / kPhases);
    CGContextSetRGBStrokeColor(context, 0.25f, 0.25f, 0.25f, 1.0f);
    CGContextSetLineWidth(context, 2.0f);
    CGContextAddArc(context, bounds.size.width / 2, bounds.size.height / 2, radius, start,
                    start + static_cast<CGFloat>(1.5 * std::numbers::pi), 0);
    CGContextStrokePath(context);
    return noErr;
}
