// Drawers: where one lies against its parent, which edge it opens on, its slide on the loop's
// clock with its states and events, and how it follows its parent.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Events/EventLoop.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using windowtest::boundsOf;
using windowtest::Later;
using windowtest::OwnedWindow;
using windowtest::rect;

// The parent's content is (122, 300)-(422, 700) below a 22-point title bar; the drawer is 150
// wide and 120 high.
class DrawerTest : public eventtest::EventsTest {
protected:
    void SetUp() override {
        parentWindow_.emplace(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                              rect(122, 300, 422, 700));
        drawerWindow_.emplace(kDrawerWindowClass, kWindowNoAttributes, rect(0, 0, 120, 150));
        parent = *parentWindow_;
        drawer = *drawerWindow_;
        ShowWindow(parent);
        ASSERT_EQ(SetDrawerParent(drawer, parent), noErr);
    }
    // Before the fixture counts what is left.
    void TearDown() override {
        drawerWindow_.reset();
        parentWindow_.reset();
        eventtest::EventsTest::TearDown();
    }

    void moveParentTo(SInt16 left, SInt16 top) { MoveWindow(parent, left, top, false); }

    // Records the drawer's events by name; a handler may refuse one by its answer.
    void watchDrawerEvents(OSStatus answerToOpening = eventNotHandledErr) {
        const struct {
            UInt32 kind;
            const char* name;
        } kinds[] = {{kEventWindowDrawerOpening, "opening"},
                     {kEventWindowDrawerOpened, "opened"},
                     {kEventWindowDrawerClosing, "closing"},
                     {kEventWindowDrawerClosed, "closed"}};
        for (const auto& k : kinds) {
            recorder.install(
                GetWindowEventTarget(drawer), k.name, CallNext::No,
                k.kind == kEventWindowDrawerOpening ? answerToOpening : eventNotHandledErr,
                {{kEventClassWindow, k.kind}});
        }
    }

    WindowRef parent = nullptr;
    WindowRef drawer = nullptr;
    EventRecorder recorder;

private:
    std::optional<OwnedWindow> parentWindow_;
    std::optional<OwnedWindow> drawerWindow_;
};

TEST_F(DrawerTest, AnAsynchronousOpenStaysOpeningUntilItsSlideEnds) {
    watchDrawerEvents();
    ASSERT_EQ(SetDrawerOffsets(drawer, 10, 20), noErr);
    ASSERT_EQ(SetDrawerPreferredEdge(drawer, kWindowEdgeRight), noErr);
    const EventTime start = now();
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeDefault, true), noErr);
    EXPECT_EQ(now(), start) << "returns at once";
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerOpening});
    EXPECT_TRUE(IsWindowVisible(drawer));
    EXPECT_EQ(recorder.sequence(), Sequence{"opening"});

    WindowDrawerState halfWayState = 0;
    Rect halfWay{};
    Later look(kWindowDrawerSlideDuration / 2, [&] {
        halfWayState = GetDrawerState(drawer);
        halfWay = boundsOf(drawer, kWindowStructureRgn);
    });
    qvplat::EventLoop::main().runUntil([&] { return GetDrawerState(drawer) == kWindowDrawerOpen; },
                                       1.0);
    EXPECT_NEAR(now() - start, kWindowDrawerSlideDuration, 0.02);
    EXPECT_EQ(halfWayState, WindowDrawerState{kWindowDrawerOpening});
    EXPECT_GT(halfWay.right, 700) << "partly out";
    EXPECT_LT(halfWay.right, 850) << "not yet all the way";
    EXPECT_EQ(recorder.sequence(), (Sequence{"opening", "opened"}));
    // Along the parent's right side, below its title bar, less the offsets.
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), rect(132, 700, 402, 850));
    EXPECT_EQ(GetDrawerCurrentEdge(drawer), OptionBits{kWindowEdgeRight});
}

TEST_F(DrawerTest, ASynchronousOpenAndCloseReturnWhenTheSlideHasEnded) {
    watchDrawerEvents();
    EventTime start = now();
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeBottom, false), noErr);
    EXPECT_NEAR(now() - start, kWindowDrawerSlideDuration, 0.02);
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerOpen});
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), rect(422, 300, 542, 700));

    start = now();
    ASSERT_EQ(CloseDrawer(drawer, false), noErr);
    EXPECT_NEAR(now() - start, kWindowDrawerSlideDuration, 0.02);
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_FALSE(IsWindowVisible(drawer));
    EXPECT_EQ(recorder.sequence(), (Sequence{"opening", "opened", "closing", "closed"}));
    EXPECT_EQ(CloseDrawer(drawer, false), noErr) << "closed already";
    EXPECT_EQ(recorder.sequence().size(), 4u);
}

// The parent's structure is (100, 300)-(422, 700); the drawer is 150 wide and 120 high.
TEST_F(DrawerTest, TheDefaultEdgeIsThePreferredOneWhenTheScreenHasRoomElseTheOther) {
    const struct {
        const char* label;
        OptionBits preferred;
        Point parentAt;  // the content's top-left
        OptionBits opensOn;
    } cases[] = {
        {"right with room", kWindowEdgeRight, {122, 300}, kWindowEdgeRight},
        {"right at the screen's right", kWindowEdgeRight, {122, 1000}, kWindowEdgeLeft},
        {"left at the screen's left", kWindowEdgeLeft, {122, 100}, kWindowEdgeRight},
        {"the default is the left", kWindowEdgeDefault, {122, 300}, kWindowEdgeLeft},
        {"bottom at the screen's bottom", kWindowEdgeBottom, {560, 300}, kWindowEdgeTop},
        {"top below the menu bar", kWindowEdgeTop, {60, 300}, kWindowEdgeBottom},
        {"no room either side: the preferred", kWindowEdgeLeft, {122, 100}, kWindowEdgeLeft},
    };
    for (const auto& c : cases) {
        moveParentTo(c.parentAt.h, c.parentAt.v);
        if (std::string(c.label).starts_with("no room")) SizeWindow(parent, 1300, 300, false);
        ASSERT_EQ(SetDrawerPreferredEdge(drawer, c.preferred), noErr);
        ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeDefault, false), noErr) << c.label;
        EXPECT_EQ(GetDrawerCurrentEdge(drawer), c.opensOn) << c.label;
        ASSERT_EQ(CloseDrawer(drawer, false), noErr);
    }
}

TEST_F(DrawerTest, AnEdgeAskedForIsTakenWhateverTheRoom) {
    moveParentTo(1000, 122);
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), noErr);
    EXPECT_EQ(GetDrawerCurrentEdge(drawer), OptionBits{kWindowEdgeRight});
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn).left, 1400);
    EXPECT_EQ(OpenDrawer(drawer, 3, false), paramErr) << "two edges at once";
}

TEST_F(DrawerTest, AnOpenDrawerMovesAndResizesWithItsParentAClosedOneStays) {
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeLeft, false), noErr);
    moveParentTo(400, 200);
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), rect(200, 250, 500, 400));
    SizeWindow(parent, 500, 100, false);
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), rect(200, 250, 300, 400));
    // Its own width is its own to change; it stays against the parent.
    const Rect wider = rect(0, 0, 50, 180);
    ASSERT_EQ(SetWindowBounds(drawer, kWindowContentRgn, &wider), noErr);
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), rect(200, 220, 300, 400));

    ASSERT_EQ(CloseDrawer(drawer, false), noErr);
    const Rect closedAt = boundsOf(drawer, kWindowStructureRgn);
    moveParentTo(100, 300);
    EXPECT_EQ(boundsOf(drawer, kWindowStructureRgn), closedAt);
}

TEST_F(DrawerTest, ClosingWhileOpeningTurnsBackFromWhereItIs) {
    watchDrawerEvents();
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, true), noErr);
    qvplat::EventLoop::main().runUntil([] { return false; }, kWindowDrawerSlideDuration / 2);
    const EventTime start = now();
    ASSERT_EQ(CloseDrawer(drawer, false), noErr);
    EXPECT_LT(now() - start, kWindowDrawerSlideDuration * 0.75) << "only the way it came";
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_EQ(recorder.sequence(), (Sequence{"opening", "closing", "closed"}));
}

TEST_F(DrawerTest, AHandlerMayRefuseTheOpening) {
    watchDrawerEvents(userCanceledErr);
    EXPECT_EQ(OpenDrawer(drawer, kWindowEdgeDefault, false), userCanceledErr);
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_FALSE(IsWindowVisible(drawer));
}

TEST_F(DrawerTest, ADrawerIsBehindItsParentActiveWithItAndGoesWithIt) {
    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), noErr);
    EXPECT_EQ(GetNextWindow(parent), drawer);
    EXPECT_TRUE(IsWindowActive(drawer));
    OwnedWindow other(kDocumentWindowClass, kWindowNoAttributes, rect(600, 600, 700, 700));
    ShowWindow(other);
    SelectWindow(other);
    EXPECT_FALSE(IsWindowActive(drawer));
    SelectWindow(parent);
    EXPECT_EQ(GetNextWindow(parent), drawer) << "the family came forward together";
    EXPECT_TRUE(IsWindowActive(drawer));
    CollapseWindow(parent, true);
    EXPECT_EQ(FrontWindow(), other.get()) << "not on the screen without its parent";
}

TEST_F(DrawerTest, ADrawerWhoseParentGoesIsClosedAndAloneAndOneDisposedOfStopsItsSlide) {
    {
        OwnedWindow shortLived(kDocumentWindowClass, kWindowNoAttributes, rect(100, 100, 200, 200));
        ASSERT_EQ(CloseDrawer(drawer, false), noErr);
        ASSERT_EQ(SetDrawerParent(drawer, shortLived), noErr);
        ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, true), noErr);
    }
    EXPECT_EQ(GetDrawerParent(drawer), nullptr);
    EXPECT_EQ(GetDrawerState(drawer), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_FALSE(IsWindowVisible(drawer));
    EXPECT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), paramErr) << "no parent";

    WindowRef second = nullptr;
    const Rect bounds = rect(0, 0, 100, 100);
    ASSERT_EQ(CreateNewWindow(kDrawerWindowClass, kWindowNoAttributes, &bounds, &second), noErr);
    ASSERT_EQ(SetDrawerParent(second, parent), noErr);
    ASSERT_EQ(OpenDrawer(second, kWindowEdgeRight, true), noErr);
    DisposeWindow(second);  // the fixture finds no timer left behind
}

TEST_F(DrawerTest, TheDrawerCallsRefuseWhatIsNoDrawerAndAParentWhileOut) {
    EXPECT_EQ(SetDrawerParent(parent, drawer), paramErr) << "the parent is no drawer";
    EXPECT_EQ(OpenDrawer(parent, kWindowEdgeDefault, false), paramErr);
    EXPECT_EQ(GetDrawerState(parent), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_EQ(SetDrawerPreferredEdge(drawer, 5), paramErr);
    CGFloat leading = -1, trailing = -1;
    EXPECT_EQ(GetDrawerOffsets(parent, &leading, &trailing), paramErr);
    EXPECT_EQ(SetDrawerParent(drawer, drawer), paramErr);

    ASSERT_EQ(OpenDrawer(drawer, kWindowEdgeRight, false), noErr);
    OwnedWindow other;
    EXPECT_EQ(SetDrawerParent(drawer, other), paramErr) << "open";
    EXPECT_EQ(GetDrawerParent(drawer), parent);
}

}  // namespace
