/*
 * Paints a view's background by handling its draw event: a full grey fill, then a one-pixel
 * hairline along the chosen edge. The constructor registers the handler on the view with the
 * object's own address as user data, and the destructor takes it off again.
 */
#include "Host/PaneBackground.h"

#include <iterator>

#include "Platform/Graphics/CoreGraphics.h"

namespace {

const EventTypeSpec kDrawEvents[] = {{kEventClassControl, kEventControlDraw}};
constexpr CGFloat kBackgroundGrey = 0.94f;
constexpr CGFloat kHairlineGrey = 0.72f;

}  // namespace

PaneBackground::PaneBackground(HIViewRef view, Edge edge) : view_(view), edge_(edge) {
    InstallEventHandler(HIObjectGetEventTarget(reinterpret_cast<HIObjectRef>(view_)), drawHandler,
                        std::size(kDrawEvents), kDrawEvents, this, &handler_);
}

PaneBackground::~PaneBackground() { RemoveEventHandler(handler_); }

// The views inside the band are drawn after it, over the background.
OSStatus PaneBackground::drawHandler(EventHandlerCallRef, EventRef event, void* self) {
    auto* pane = static_cast<PaneBackground*>(self);
    CGContextRef context = nullptr;
    if (GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, nullptr, sizeof context,
                          nullptr, &context) != noErr) {
        // Without a drawing context nothing is painted and the event passes on as unhandled.
        return eventNotHandledErr;
    }
    HIRect bounds{};
    HIViewGetBounds(pane->view_, &bounds);
    CGContextSetRGBFillColor(context, kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f);
    CGContextFillRect(context, bounds);
    // In local coordinates a band 200 wide and 50 high gets its right hairline at x 199, 50 high,
    // or its top one at y 0, 200 wide.
    const HIRect hairline = pane->edge_ == Edge::right
                                ? HIRect{{bounds.size.width - 1, 0}, {1, bounds.size.height}}
                                : HIRect{{0, 0}, {bounds.size.width, 1}};
    CGContextSetRGBFillColor(context, kHairlineGrey, kHairlineGrey, kHairlineGrey, 1.0f);
    CGContextFillRect(context, hairline);
    return noErr;
}
