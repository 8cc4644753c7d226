// Sheets and drawers as a person meets them: they go where their parent is dragged, a press on
// a drawer reaches its views and makes its parent the active window, and the keys go to the
// drawer once a person pressed in it.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/Dialogs.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using inputtest::point;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using windowtest::boundsOf;
using windowtest::OwnedWindow;
using windowtest::rect;

class AttachedWindowInputTest : public inputtest::InputTest {};

// A shown parent (content (100, 100)-(400, 500)) with a drawer of the given size on its right,
// holding a button at `buttonFrame`; the drawer is opened as asked.
struct DrawerOnParent {
    DrawerOnParent(SInt16 width, SInt16 height, HIRect buttonFrame, bool async)
        : drawer(kDrawerWindowClass, kWindowStandardHandlerAttribute, rect(0, 0, height, width)),
          button(windowtest::contentViewOf(drawer), buttonFrame) {
        EXPECT_EQ(SetDrawerParent(drawer, parent), noErr);
        EXPECT_EQ(OpenDrawer(drawer, kWindowEdgeRight, async), noErr);
    }
    ShownWindow parent{rect(100, 100, 400, 500)};
    OwnedWindow drawer;
    RecordingButton button;
};

// The parent's title bar is at y 78 to 100, x 100 to 500.
TEST_F(AttachedWindowInputTest, DraggingTheParentCarriesItsSheetAndItsOpenDrawer) {
    ShownWindow parent(rect(100, 100, 400, 500));
    OwnedWindow sheet(kSheetWindowClass, kWindowNoAttributes, rect(0, 0, 100, 200));
    OwnedWindow drawer(kDrawerWindowClass, kWindowNoAttributes, rect(0, 0, 100, 120));
    ASSERT_EQ(SetDrawerParent(drawer, parent), noErr);
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), noErr);
    ASSERT_EQ(ShowSheetWindow(sheet, parent), noErr);
    EXPECT_EQ(boundsOf(sheet, kWindowContentRgn), rect(100, 200, 200, 400));

    // The sheet keeps the parent from taking presses on its content, not on its title bar.
    dragMouse(point(300, 90), point(350, 190));
    EXPECT_EQ(boundsOf(parent, kWindowContentRgn), rect(200, 150, 500, 550));
    EXPECT_EQ(boundsOf(sheet, kWindowContentRgn), rect(200, 250, 300, 450));
    EXPECT_EQ(boundsOf(drawer, kWindowContentRgn), rect(200, 550, 500, 670));
}

TEST_F(AttachedWindowInputTest, APressOnADrawerReachesItsViewAndActivatesItsParent) {
    DrawerOnParent family(120, 100, CGRectMake(10, 10, 80, 20), false);
    ShownWindow other(rect(600, 800, 700, 900));
    ASSERT_FALSE(IsWindowActive(family.parent));
    ASSERT_FALSE(IsWindowActive(family.drawer));

    clickView(family.button);
    EXPECT_TRUE(IsWindowActive(family.parent));
    EXPECT_TRUE(IsWindowActive(family.drawer));
    EXPECT_EQ(family.button.seen(), (eventtest::Sequence{"hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(AttachedWindowInputTest, TheParentCoversTheDrawerWhileItSlidesOut) {
    DrawerOnParent family(200, 100, CGRectMake(0, 0, 200, 300), true);
    // A click on the parent's right edge, where the drawer still lies beneath.
    clickAt(point(495, 300));
    EXPECT_EQ(family.button.seen(), eventtest::Sequence{});
    EXPECT_EQ(GetDrawerState(family.drawer), WindowDrawerState{kWindowDrawerOpening});
    qvplat::EventLoop::main().runUntil(
        [&] { return GetDrawerState(family.drawer) == kWindowDrawerOpen; }, 1.0);
    clickAt(point(550, 300));
    EXPECT_EQ(family.button.seen(), (eventtest::Sequence{"hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(AttachedWindowInputTest, KeysGoToTheDrawerOrItsParentWhicheverAPersonPressedInLast) {
    DrawerOnParent family(120, 100, CGRectMake(10, 10, 80, 20), false);
    ShownWindow& parent = family.parent;
    WindowRef drawer = family.drawer;
    RecordingButton& inDrawer = family.button;
    inDrawer.takesFocus = true;
    RecordingButton inParent(parent.content(), CGRectMake(10, 10, 80, 20));
    inParent.takesFocus = true;
    ASSERT_EQ(SetKeyboardFocus(parent, inParent, kControlFocusNextPart), noErr);
    typeKeys(u"a");
    clickView(inDrawer);
    ASSERT_EQ(SetKeyboardFocus(drawer, inDrawer, kControlFocusNextPart), noErr);
    typeKeys(u"b");
    clickView(inParent);
    typeKeys(u"c");
    clickView(inDrawer);
    CloseDrawer(drawer, false);
    typeKeys(u"d");
    EXPECT_EQ(inParent.seen(), (eventtest::Sequence{"text a", "hilite 10", "hilite 0", "hit 10",
                                                    "text c", "text d"}));
    EXPECT_EQ(inDrawer.seen(), (eventtest::Sequence{"hilite 10", "hilite 0", "hit 10", "text b",
                                                    "hilite 10", "hilite 0", "hit 10"}))
        << "a closed drawer takes no keys";
}

}  // namespace
