// A window's bounds on the screen: the content, the structure around it (the title bar and a
// shown toolbar above it), the parts of the frame, and moving and sizing with their events.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Drawer.h"
#include "Platform/HIToolbox/TitleBarLayout.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {
namespace {

constexpr SInt16 kGrowBoxSize = 15;

bool sameSize(const Rect& a, const Rect& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

bool sameOrigin(const Rect& a, const Rect& b) { return a.left == b.left && a.top == b.top; }

Rect rootToScreen(const HIRect& rect, const Rect& structure) {
    auto left = static_cast<SInt16>(structure.left + rect.origin.x);
    auto top = static_cast<SInt16>(structure.top + rect.origin.y);
    return Rect{top, left, static_cast<SInt16>(top + rect.size.height),
                static_cast<SInt16>(left + rect.size.width)};
}

}  // namespace

Rect Window::structureBounds() const {
    Rect structure = content_;
    structure.top = static_cast<SInt16>(structure.top - frameTopHeight());
    return structure;
}

OSStatus Window::regionBounds(WindowRegionCode region, Rect& out) const {
    const Rect structure = structureBounds();
    const auto titleBottom = static_cast<SInt16>(structure.top + titleBarHeight());
    switch (region) {
        case kWindowStructureRgn:
            out = structure;
            return noErr;
        case kWindowContentRgn:
        case kWindowUpdateRgn:
        case kWindowGlobalPortRgn:
            out = content_;
            return noErr;
        case kWindowTitleBarRgn:
        case kWindowDragRgn:
            if (titleBarHeight() == 0) return errWindowRegionCodeInvalid;
            out = Rect{structure.top, structure.left, titleBottom, structure.right};
            return noErr;
        case kWindowTitleTextRgn: {
            if (titleBarHeight() == 0) return errWindowRegionCodeInvalid;
            const SInt16 inset = titleTextInset(widgetCount(), titleBarHeight());
            out = Rect{structure.top, static_cast<SInt16>(structure.left + inset), titleBottom,
                       static_cast<SInt16>(structure.right - inset)};
            return noErr;
        }
        case kWindowGrowRgn:
            if (!(attributes_ & kWindowResizableAttribute)) return errWindowRegionCodeInvalid;
            out = Rect{static_cast<SInt16>(content_.bottom - kGrowBoxSize),
                       static_cast<SInt16>(content_.right - kGrowBoxSize), content_.bottom,
                       content_.right};
            return noErr;
        case kWindowCloseBoxRgn:
        case kWindowCollapseBoxRgn:
        case kWindowZoomBoxRgn:
        case kWindowToolbarButtonRgn:
            return buttonBounds(region, out);
        default:
            return errWindowRegionCodeInvalid;
    }
}

int Window::widgetCount() const {
    if (!root_) return 0;
    return static_cast<int>(std::count_if(
        root_->subviews().begin(), root_->subviews().end(),
        [](const View* child) { return child->kind.kind == kControlKindWindowButton; }));
}

OSStatus Window::buttonBounds(WindowRegionCode region, Rect& out) const {
    const SInt32 id = region == kWindowCloseBoxRgn        ? kWindowCloseButtonID
                      : region == kWindowCollapseBoxRgn   ? kWindowCollapseButtonID
                      : region == kWindowToolbarButtonRgn ? kWindowToolbarButtonID
                                                          : kWindowZoomButtonID;
    if (!root_) return errWindowRegionCodeInvalid;
    for (View* child : root_->subviews()) {
        if (child->kind.kind == kControlKindWindowButton && child->id.id == id) {
            out = rootToScreen(child->frame(), structureBounds());
            return noErr;
        }
    }
    return errWindowRegionCodeInvalid;
}

void Window::zoom() {
    Rect zoomed = windowServer().availableBounds();
    zoomed.top = static_cast<SInt16>(zoomed.top + frameTopHeight());
    const bool isZoomed = sameSize(content_, zoomed) && sameOrigin(content_, zoomed);
    if (isZoomed && userState.bottom > userState.top) {
        setContentBounds(userState, kWindowBoundsChangeZoom);
    } else if (!isZoomed) {
        userState = content_;
        setContentBounds(zoomed, kWindowBoundsChangeZoom);
    }
}

void Window::setStructureBounds(const Rect& bounds, UInt32 changeAttributes) {
    Rect content = bounds;
    content.top = static_cast<SInt16>(content.top + frameTopHeight());
    setContentBounds(content, changeAttributes);
}

void Window::setContentBounds(const Rect& asked, UInt32 changeAttributes) {
    // A drawer that is out lies against its parent, whatever is asked of it.
    const bool againstParent = drawer_ && drawer_->isOut();
    const Rect bounds = againstParent ? drawer_->placed(asked) : asked;
    const Rect previous = content_;
    if (!sameSize(previous, bounds)) changeAttributes |= kWindowBoundsChangeSizeChanged;
    if (!sameOrigin(previous, bounds)) changeAttributes |= kWindowBoundsChangeOriginChanged;
    if (!(changeAttributes & (kWindowBoundsChangeSizeChanged | kWindowBoundsChangeOriginChanged))) {
        return;
    }
    // Handlers of the changing event may adjust the new bounds (structure bounds, as the
    // platform gives them); what they leave there is taken.
    Rect current = structureBounds();
    Rect next{static_cast<SInt16>(bounds.top - frameTopHeight()), bounds.left, bounds.bottom,
              bounds.right};
    Owned<EventRef> changing(
        Event::create(kEventClassWindow, kEventWindowBoundsChanging, GetCurrentEventTime(), 0));
    EventParameters& parameters = changing.get()->parameters();
    parameters.set(kEventParamAttributes, typeUInt32, sizeof changeAttributes, &changeAttributes);
    parameters.set(kEventParamOriginalBounds, typeQDRectangle, sizeof current, &current);
    parameters.set(kEventParamPreviousBounds, typeQDRectangle, sizeof current, &current);
    parameters.set(kEventParamCurrentBounds, typeQDRectangle, sizeof next, &next);
    sendWindowEvent(*changing.get());
    parameters.get(kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof next, nullptr, &next);
    if (disposed_) return;

    content_ =
        Rect{static_cast<SInt16>(next.top + frameTopHeight()), next.left, next.bottom, next.right};
    if (againstParent) content_ = drawer_->placed(content_);
    layOutRoot();
    if (!sameSize(previous, content_)) invalidateAll();

    Owned<EventRef> changed(
        Event::create(kEventClassWindow, kEventWindowBoundsChanged, GetCurrentEventTime(), 0));
    EventParameters& after = changed.get()->parameters();
    const Rect structure = structureBounds();
    after.set(kEventParamAttributes, typeUInt32, sizeof changeAttributes, &changeAttributes);
    after.set(kEventParamOriginalBounds, typeQDRectangle, sizeof current, &current);
    after.set(kEventParamPreviousBounds, typeQDRectangle, sizeof current, &current);
    after.set(kEventParamCurrentBounds, typeQDRectangle, sizeof structure, &structure);
    sendWindowEvent(*changed.get());
    if (!disposed_) moveAttachedWindows();
}

}  // namespace qvplat
