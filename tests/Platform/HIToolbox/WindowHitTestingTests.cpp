// The part of a window's frame under a screen point: buttons before the title bar they sit
// in, the grow box before the view beneath it, and the content's views.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowHitTesting.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using qvplat::WindowPart;
using windowtest::boundsOf;

class WindowHitTesting : public eventtest::EventsTest {};

Point centreOf(const Rect& r) {
    return Point{static_cast<SInt16>((r.top + r.bottom) / 2),
                 static_cast<SInt16>((r.left + r.right) / 2)};
}

HIViewRef windowButton(WindowRef window, SInt32 id) {
    HIViewRef button = nullptr;
    HIViewFindByID(HIViewGetRoot(window), HIViewID{'wind', id}, &button);
    return button;
}

TEST_F(WindowHitTesting, FindsEachPartOfTheFrame) {
    windowtest::OwnedWindow window;
    qvplat::Window& record = *qvplat::Window::cast(window.get());
    HIViewRef content = windowtest::contentViewOf(window);
    HIViewRef view = viewtest::addView(content, CGRectMake(0, 0, 400, 300));
    const Rect structure = boundsOf(window, kWindowStructureRgn);
    const struct {
        const char* label;
        Point where;
        WindowPart part;
        HIViewRef view;
    } cases[] = {
        {"close button", centreOf(boundsOf(window, kWindowCloseBoxRgn)), WindowPart::Button,
         windowButton(window, kWindowCloseButtonID)},
        {"zoom button", centreOf(boundsOf(window, kWindowZoomBoxRgn)), WindowPart::Button,
         windowButton(window, kWindowZoomButtonID)},
        {"title", centreOf(boundsOf(window, kWindowTitleTextRgn)), WindowPart::TitleBar, nullptr},
        {"grow box over a view", centreOf(boundsOf(window, kWindowGrowRgn)), WindowPart::GrowBox,
         view},
        {"view", centreOf(boundsOf(window, kWindowContentRgn)), WindowPart::View, view},
        {"outside", Point{static_cast<SInt16>(structure.top - 1), structure.left}, WindowPart::None,
         nullptr},
    };
    for (const auto& c : cases) {
        const qvplat::WindowHit hit = qvplat::hitTestWindow(record, c.where);
        EXPECT_EQ(hit.part, c.part) << c.label;
        if (c.view) {
            EXPECT_EQ(hit.view, c.view) << c.label;
        }
    }
}

}  // namespace
