#include "Platform/HIToolbox/WindowHitTesting.h"

#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool regionHolds(const Window& window, WindowRegionCode region, Point where) {
    Rect bounds{};
    if (window.regionBounds(region, bounds) != noErr) return false;
    return where.v >= bounds.top && where.v < bounds.bottom && where.h >= bounds.left &&
           where.h < bounds.right;
}

bool isWindowButton(const Window& window, const View& view) {
    return view.superview() == &window.root() &&
           view.kind.signature == kControlKindSignatureApple &&
           view.kind.kind == kControlKindWindowButton;
}

}  // namespace

WindowHit hitTestWindow(Window& window, Point where) {
    const Rect structure = window.structureBounds();
    const HIPoint inRoot{static_cast<CGFloat>(where.h - structure.left),
                         static_cast<CGFloat>(where.v - structure.top)};
    HIViewRef hit = nullptr;
    HIViewGetSubviewHit(&window.root(), &inRoot, true, &hit);
    if (hit && isWindowButton(window, *hit)) return {WindowPart::Button, hit};
    if (regionHolds(window, kWindowGrowRgn, where)) return {WindowPart::GrowBox, hit};
    if (regionHolds(window, kWindowDragRgn, where)) return {WindowPart::TitleBar, hit};
    return {hit ? WindowPart::View : WindowPart::None, hit};
}

}  // namespace qvplat
