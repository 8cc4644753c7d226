// The window server's own questions about the window list.

#include <gtest/gtest.h>

#include "Platform/Display/WindowServer.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using windowtest::OwnedWindow;
using windowtest::rect;

class WindowServerTest : public eventtest::EventsTest {};

TEST_F(WindowServerTest, FindsTheFrontWindowUnderAPoint) {
    OwnedWindow back(kDocumentWindowClass, kWindowNoAttributes, rect(100, 100, 300, 300));
    OwnedWindow front(kDocumentWindowClass, kWindowNoAttributes, rect(200, 200, 400, 400));
    ShowWindow(back);
    ShowWindow(front);
    auto& server = qvplat::WindowServer::the();
    EXPECT_EQ(server.windowAt(Point{250, 250}), qvplat::Window::cast(front.get()));
    EXPECT_EQ(server.windowAt(Point{150, 150}), qvplat::Window::cast(back.get()));
    EXPECT_EQ(server.windowAt(Point{90, 150}), qvplat::Window::cast(back.get()))
        << "the title bar belongs to the window";
    EXPECT_EQ(server.windowAt(Point{50, 50}), nullptr);
    CollapseWindow(front, true);
    EXPECT_EQ(server.windowAt(Point{250, 250}), qvplat::Window::cast(back.get()));
}

}  // namespace
