// QV_Drawer: the room it makes on the screen before opening and gives back on closing, the
// edge it opens on, what the parent's minimize and toolbar buttons do to it, the cursor over
// its views, and opening and its failures.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Graphics/ThemeCursor.h"
#include "QV_Lib/Windows/QV_Drawer.h"
#include "Support/QV_Lib/Windows/QV_WindowTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::point;
using qvwindowtest::expectOpenError;
using windowtest::boundsOf;
using windowtest::rect;

const std::string kDrawerFile = "QV_Lib/Windows/QV_Drawer";

Point centreOf(const Rect& r) { return point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

Rect widthOf(SInt16 width) { return rect(0, 0, 300, width); }

// A parent document window with minimize and toolbar buttons, made through the framework; the
// screen's available bounds are (22, 0)-(900, 1440).
class QV_DrawerTest : public qvwindowtest::WindowsTest {
protected:
    void openParent(const Rect& content, CGSize minimum = {0, 0}) {
        parent.emplace();
        parent->mFlags = 0;
        parent->Open(
            "Parent", &content, kDocumentWindowClass,
            kWindowCollapseBoxAttribute | kWindowToolbarButtonAttribute | kWindowResizableAttribute,
            true);
        CGSize maximum{4000, 4000};
        parent->SetResizeLimits(&minimum, &maximum);
    }
    WindowRef parentWindow() const { return parent->mWindow; }
    Rect parentFrame() const { return boundsOf(parentWindow(), kWindowStructureRgn); }
    void clickParentButton(WindowRegionCode button) {
        clickAt(centreOf(boundsOf(parentWindow(), button)));
    }

    // Made before the drawer, gone after it: the fixture's leak count comes later still.
    void TearDown() override {
        drawer.reset();
        parent.reset();
        qvwindowtest::WindowsTest::TearDown();
    }

    std::optional<QV_Window> parent;
    std::optional<QV_Drawer> drawer = std::make_optional<QV_Drawer>();
};

TEST_F(QV_DrawerTest, OpeningMakesADrawerOfTheParentWithItsEdgeOffsetsAndWidth) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(180);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, false, kWindowEdgeRight, 12, 8,
                 false);
    WindowClass windowClass = 0;
    GetWindowClass(drawer->mWindow, &windowClass);
    EXPECT_EQ(windowClass, WindowClass{kDrawerWindowClass});
    WindowAttributes attributes = 0;
    GetWindowAttributes(drawer->mWindow, &attributes);
    EXPECT_TRUE(attributes & kWindowCompositingAttribute);
    EXPECT_EQ(drawer->GetParent(), parentWindow());
    EXPECT_EQ(drawer->GetPreferredEdge(), OptionBits{kWindowEdgeRight});
    float leading = -1, trailing = -1;
    drawer->GetOffsets(&leading, &trailing);
    EXPECT_EQ(leading, 12);
    EXPECT_EQ(trailing, 8);
    EXPECT_EQ(drawer->mInitWidth, 180);
    EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerClosed});
    EXPECT_FALSE(drawer->IsShow());
}

TEST_F(QV_DrawerTest, OpeningWithoutAParentTwiceOrFromANibWindowThatIsNoDrawerFails) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(150);
    expectOpenError(
        [&] {
            drawer->Open(nullptr, &bounds, kWindowNoAttributes, false, kWindowEdgeRight, 0, 0,
                         false);
        },
        kDrawerFile, "no parent");
    EXPECT_EQ(drawer->mWindow, nullptr);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, false, kWindowEdgeRight, 0, 0,
                 false);
    WindowRef first = drawer->mWindow;
    expectOpenError(
        [&] {
            drawer->OpenFromNib(parentWindow(), nullptr, "Windows", "Browser", false,
                                kWindowEdgeRight, 0, 0, false);
        },
        kDrawerFile, "twice");
    EXPECT_EQ(drawer->mWindow, first);

    QV_Drawer fromNib;
    expectOpenError(
        [&] {
            fromNib.OpenFromNib(parentWindow(), nullptr, "Windows", "Panel", false,
                                kWindowEdgeRight, 0, 0, false);
        },
        kDrawerFile, "a document window");
    QV_Drawer windowForms;
    windowForms.Open("Drawer", &bounds, kDrawerWindowClass, kWindowNoAttributes, true);
    windowForms.QV_Window::OpenFromNib(nullptr, "Windows", "Browser", true);
    EXPECT_NE(windowForms.mWindow, nullptr) << "only through the window's own form";
    QV_Drawer nothing;
    nothing.Open("Drawer", &bounds, kDrawerWindowClass, kWindowNoAttributes, true);
    nothing.OpenFromNib(nullptr, "Windows", "Browser", true);
    EXPECT_EQ(nothing.mWindow, nullptr) << "the window forms do nothing for a drawer";
}

TEST_F(QV_DrawerTest, ItOpensOnThePreferredEdgeOrTheOtherWhenTheScreenHasNoRoom) {
    const struct {
        const char* label;
        Rect parentContent;
        OptionBits preferred;
        OptionBits opensOn;
    } cases[] = {
        {"room on the right", rect(122, 300, 422, 700), kWindowEdgeRight, kWindowEdgeRight},
        {"none on the right", rect(122, 1000, 422, 1400), kWindowEdgeRight, kWindowEdgeLeft},
        {"none on the left", rect(122, 100, 422, 500), kWindowEdgeLeft, kWindowEdgeRight},
        {"none at the bottom", rect(560, 300, 860, 700), kWindowEdgeBottom, kWindowEdgeTop},
    };
    for (const auto& c : cases) {
        openParent(c.parentContent);
        drawer.emplace();
        const Rect bounds = rect(0, 0, 120, 150);
        drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, false, c.preferred, 0, 0, false);
        const EventTime start = now();
        EXPECT_EQ(drawer->OpenDrawer(true), noErr) << c.label;
        EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerOpening}) << c.label;
        qvplat::EventLoop::main().runUntil([&] { return drawer->IsOpen(); }, 1.0);
        EXPECT_NEAR(now() - start, kWindowDrawerSlideDuration, 0.02) << c.label;
        EXPECT_EQ(drawer->GetCurrentEdge(), c.opensOn) << c.label;
        EXPECT_EQ(parentFrame(), rect(c.parentContent.top - 22, c.parentContent.left,
                                      c.parentContent.bottom, c.parentContent.right))
            << c.label << ": opening alone leaves the parent where it is";
        drawer.reset();
    }
}

// Toggle makes room first: the parent moves away from the drawer's edge as far as the screen
// allows, then gives up on that edge what is still missing, down to its minimum size.
TEST_F(QV_DrawerTest, ToggleMakesRoomForTheDrawerThenOpensItThere) {
    const struct {
        const char* label;
        Rect parentContent;
        float minimumWidth, minimumHeight;
        OptionBits edge;
        SInt16 drawerSize;  // across the edge
        Rect parentAfter;   // structure
    } cases[] = {
        {"300 free for 250: not moved", rect(122, 740, 422, 1140), 0, 0, kWindowEdgeRight, 250,
         rect(100, 740, 422, 1140)},
        {"moved 60 and 40 narrower", rect(122, 60, 422, 1140), 0, 0, kWindowEdgeRight, 400,
         rect(100, 0, 422, 1040)},
        {"the minimum width stops it", rect(122, 60, 422, 1140), 1060, 0, kWindowEdgeRight, 400,
         rect(100, 0, 422, 1060)},
        {"to the right and narrower for a left drawer", rect(122, 100, 422, 1400), 0, 0,
         kWindowEdgeLeft, 200, rect(100, 200, 422, 1440)},
        {"up for a bottom drawer", rect(422, 300, 822, 700), 0, 0, kWindowEdgeBottom, 150,
         rect(328, 300, 750, 700)},
        {"shorter for a top drawer", rect(122, 300, 878, 700), 0, 300, kWindowEdgeTop, 150,
         rect(172, 300, 900, 700)},
    };
    for (const auto& c : cases) {
        openParent(c.parentContent, CGSize{c.minimumWidth, c.minimumHeight});
        drawer.emplace();
        const bool onSide = c.edge == kWindowEdgeLeft || c.edge == kWindowEdgeRight;
        const Rect bounds = onSide ? widthOf(c.drawerSize) : rect(0, 0, c.drawerSize, 300);
        drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, false, c.edge, 0, 0, false);
        const Rect before = parentFrame();
        drawer->Toggle();
        EXPECT_TRUE(drawer->IsOpen()) << c.label;
        EXPECT_EQ(parentFrame(), c.parentAfter) << c.label;
        EXPECT_EQ(drawer->GetCurrentEdge(), c.edge) << c.label;
        EXPECT_EQ(drawer->mParentBounds, before) << c.label << ": kept for closing";
        if (!(c.parentAfter == before)) {
            Rect userState{};
            GetWindowUserState(parentWindow(), &userState);
            EXPECT_EQ(userState, boundsOf(parentWindow(), kWindowContentRgn)) << c.label;
        }
        drawer.reset();
    }
}

TEST_F(QV_DrawerTest, ThePersonsToolbarButtonClosesItAndTheParentSlidesBackIfAsked) {
    for (bool restore : {true, false}) {
        openParent(rect(122, 60, 422, 1140));
        drawer.emplace();
        const Rect bounds = widthOf(400);
        drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, true, kWindowEdgeRight, 0, 0,
                     restore);
        ASSERT_TRUE(drawer->IsOpen());
        const Rect moved = rect(100, 0, 422, 1040);
        ASSERT_EQ(parentFrame(), moved);
        clickParentButton(kWindowToolbarButtonRgn);
        EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerClosed});
        EXPECT_EQ(parentFrame(), restore ? rect(100, 60, 422, 1140) : moved)
            << (restore ? "restored" : "left where opening put it");
        EXPECT_TRUE(EmptyRect(&drawer->mParentBounds));
        drawer.reset();
    }
}

TEST_F(QV_DrawerTest, MinimizingTheParentClosesAnOpenDrawerFirstAndLeavesAClosedOneAlone) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(150);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, true, kWindowEdgeRight, 0, 0, false);
    ASSERT_TRUE(drawer->IsOpen());
    Sequence seen;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(drawer->mWindow), "drawer closed", CallNext::No,
                     eventNotHandledErr, {{kEventClassWindow, kEventWindowDrawerClosed}},
                     [&](EventHandlerCallRef, EventRef) {
                         seen.push_back(IsWindowCollapsed(parentWindow()) ? "after collapse"
                                                                          : "before collapse");
                     });
    clickParentButton(kWindowCollapseBoxRgn);
    EXPECT_TRUE(IsWindowCollapsed(parentWindow()));
    EXPECT_EQ(seen, Sequence{"before collapse"});

    CollapseWindow(parentWindow(), false);
    clickParentButton(kWindowCollapseBoxRgn);
    EXPECT_TRUE(IsWindowCollapsed(parentWindow()));
    EXPECT_EQ(seen, Sequence{"before collapse"}) << "closed already: nothing more";
    EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerClosed});
}

TEST_F(QV_DrawerTest, ToggleLeavesADrawerThatIsMoving) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(150);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, false, kWindowEdgeRight, 0, 0,
                 false);
    ASSERT_EQ(drawer->OpenDrawer(true), noErr);
    EventTime start = now();
    drawer->Toggle();
    EXPECT_EQ(now(), start);
    EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerOpening});
    qvplat::EventLoop::main().runUntil([&] { return drawer->IsOpen(); }, 1.0);
    drawer->CloseDrawer(true);
    start = now();
    drawer->Toggle();
    EXPECT_EQ(now(), start);
    EXPECT_EQ(drawer->GetDrawerState(), WindowDrawerState{kWindowDrawerClosing});
    qvplat::EventLoop::main().runUntil(
        [&] { return drawer->GetDrawerState() == kWindowDrawerClosed; }, 1.0);
}

TEST_F(QV_DrawerTest, WithTheRestoreFlagTheCursorFollowsTheViewsInTheDrawer) {
    openParent(rect(122, 300, 422, 700));
    drawer->OpenFromNib(parentWindow(), nullptr, "Windows", "Browser", true, kWindowEdgeRight, 0, 0,
                        true);
    ASSERT_TRUE(drawer->IsOpen());
    const ControlID keepsItsOwn{'Brow', 3};
    ControlRef graphic = nullptr;
    GetControlByID(drawer->mWindow, &keepsItsOwn, &graphic);
    const Boolean yes = true;
    SetControlData(graphic, kControlEntireControl, 'Scur', sizeof yes, &yes);
    // The drawer's content starts at (700, 122); its views are 140 wide from x 10.
    const struct {
        const char* label;
        int y;  // in the drawer
        ThemeCursor cursor;
    } cases[] = {
        {"edit text", 20, kThemeIBeamCursor},
        {"graphic view", 70, kThemeArrowCursor},
        {"graphic view keeping the cursor", 140, kThemeWatchCursor},
        {"text view", 200, kThemeIBeamCursor},
        {"no view", 280, kThemeArrowCursor},
    };
    for (const auto& c : cases) {
        SetThemeCursor(kThemeWatchCursor);
        moveMouse(point(700 + 80, 122 + c.y));
        EXPECT_EQ(qvplat::currentThemeCursor(), c.cursor) << c.label;
    }

    drawer.emplace();
    drawer->OpenFromNib(parentWindow(), nullptr, "Windows", "Browser", true, kWindowEdgeLeft, 0, 0,
                        false);
    SetThemeCursor(kThemeWatchCursor);
    moveMouse(point(300 - 160 + 80, 122 + 200));
    EXPECT_EQ(qvplat::currentThemeCursor(), ThemeCursor{kThemeArrowCursor})
        << "without the flag a text view has the platform's standard arrow";
}

TEST_F(QV_DrawerTest, ToInitWidthGivesBackTheWidthItOpenedWith) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(150);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, true, kWindowEdgeRight, 0, 0, false);
    const Rect wider = rect(122, 700, 422, 950);
    SetWindowBounds(drawer->mWindow, kWindowContentRgn, &wider);
    ASSERT_EQ(boundsOf(drawer->mWindow, kWindowContentRgn), wider);
    drawer->ToInitWidth();
    EXPECT_EQ(boundsOf(drawer->mWindow, kWindowContentRgn), rect(122, 700, 422, 850));
    Rect userState{};
    GetWindowUserState(drawer->mWindow, &userState);
    EXPECT_EQ(userState, rect(122, 700, 422, 850));
}

TEST_F(QV_DrawerTest, ClosingTheObjectClosesTheDrawerAndLetsGoOfTheParent) {
    openParent(rect(122, 300, 422, 700));
    const Rect bounds = widthOf(150);
    drawer->Open(parentWindow(), &bounds, kWindowNoAttributes, true, kWindowEdgeRight, 0, 0, false);
    drawer->Close();
    EXPECT_EQ(drawer->mWindow, nullptr);
    EXPECT_EQ(drawer->mParentHandler, nullptr);
    EXPECT_EQ(GetNextWindow(parentWindow()), nullptr) << "the drawer window is gone";
    drawer.reset();
    // The parent's buttons no longer reach the drawer that went.
    clickParentButton(kWindowToolbarButtonRgn);
    clickParentButton(kWindowCollapseBoxRgn);
    EXPECT_TRUE(IsWindowCollapsed(parentWindow()));
}

TEST_F(QV_DrawerTest, WithoutAWindowTheAccessorsAnswerNothing) {
    float leading = -1, trailing = -1;
    drawer->GetOffsets(&leading, &trailing);
    EXPECT_EQ(leading, 0);
    EXPECT_EQ(trailing, 0);
    EXPECT_EQ(drawer->GetDrawerState(), 0u);
    EXPECT_EQ(drawer->GetParent(), nullptr);
    EXPECT_EQ(drawer->GetPreferredEdge(), 0u);
    EXPECT_EQ(drawer->GetCurrentEdge(), 0u);
    EXPECT_FALSE(drawer->IsOpen());
    EXPECT_EQ(drawer->OpenDrawer(false), noErr);
    drawer->Toggle();
    drawer->ToInitWidth();
    drawer->MoveResizeParentWhenOpen();
    drawer->CloseDrawer(false);
    EXPECT_EQ(drawer->mInitWidth, 100);
}

TEST_F(QV_DrawerTest, WantSizeWithSideMovesAwayThenShrinksOnTheDrawersSide) {
    const Rect area = rect(22, 0, 900, 1440);
    const CGSize minimum{300.7f, 200.2f};
    const struct {
        const char* label;
        int need;
        int side;
        Rect before;
        Rect after;
    } cases[] = {
        {"right: moved only", 50, QV_Drawer::kSideRight, rect(100, 100, 400, 600),
         rect(100, 50, 400, 550)},
        {"right: moved and narrowed", 150, QV_Drawer::kSideRight, rect(100, 100, 400, 600),
         rect(100, 0, 400, 450)},
        {"right: no narrower than the minimum", 400, QV_Drawer::kSideRight,
         rect(100, 100, 400, 600), rect(100, 0, 400, 300)},
        {"bottom: moved up and shortened", 100, QV_Drawer::kSideBottom, rect(72, 100, 400, 600),
         rect(22, 100, 300, 600)},
        {"top: moved down and shortened", 100, QV_Drawer::kSideTop, rect(100, 100, 850, 600),
         rect(200, 100, 900, 600)},
        {"top: no shorter than the minimum", 800, QV_Drawer::kSideTop, rect(100, 100, 850, 600),
         rect(700, 100, 900, 600)},
        {"left: moved right and narrowed", 100, QV_Drawer::kSideLeft, rect(100, 100, 400, 1400),
         rect(100, 200, 400, 1440)},
        {"another side is the left", 100, 9, rect(100, 100, 400, 1400), rect(100, 200, 400, 1440)},
    };
    for (const auto& c : cases) {
        Rect bounds = c.before;
        QV_Drawer::WantSizeWithSide(c.need, &area, &bounds, c.side, &minimum);
        EXPECT_EQ(bounds, c.after) << c.label;
    }
}

}  // namespace
