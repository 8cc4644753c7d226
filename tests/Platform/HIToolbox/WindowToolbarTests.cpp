// A window's toolbar: attached hidden, shown between the title bar and the content, which
// keeps its size, its items laid out across the window's width in each display mode and size,
// the overflow of items that do not fit, and what the window's standard handler does for it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::ScopedEvent;
using toolbartest::itemAt;
using toolbartest::ItemSpec;
using toolbartest::OwnedToolbar;
using toolbartest::TestDelegate;
using windowtest::boundsOf;
using windowtest::OwnedWindow;
using windowtest::rect;

const std::map<std::string, ItemSpec> kItems = {
    {"test.open", {.label = "Open", .command = 'open'}},
    {"test.save", {.label = "Save", .command = 'save'}},
    {"test.long", {.label = "A much longer label", .command = 'long'}},
    {"test.field",
     {.label = "Find", .command = 0, .view = HISize{80, 20}, .largest = HISize{180, 20}}},
    {"test.panel", {.label = "Panel", .command = 0, .view = HISize{60, 24}}},
};

HIViewRef subviewOfKind(HIViewRef parent, OSType wanted) {
    for (HIViewRef view = HIViewGetFirstSubview(parent); view; view = HIViewGetNextView(view)) {
        ControlKind kind{};
        GetControlKind(view, &kind);
        if (kind.kind == wanted) return view;
    }
    return nullptr;
}

HIViewRef toolbarViewOf(WindowRef window) { return subviewOfKind(HIViewGetRoot(window), 'tbar'); }

// The item views in order, back to front as they were added, the overflow button left out.
std::vector<HIViewRef> itemViewsOf(WindowRef window) {
    std::vector<HIViewRef> views;
    for (HIViewRef view = HIViewGetLastSubview(toolbarViewOf(window)); view;
         view = HIViewGetPreviousView(view)) {
        ControlKind kind{};
        GetControlKind(view, &kind);
        if (kind.kind == 'tbiv') views.push_back(view);
    }
    return views;
}

HIRect frameOf(HIViewRef view) {
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    return frame;
}

SInt16 heightOf(const Rect& r) { return static_cast<SInt16>(r.bottom - r.top); }

// A document window of 400 by 300 at (100, 100) with the standard handler, and a toolbar.
class WindowToolbarTest : public eventtest::EventsTest {
protected:
    void SetUp() override {
        window_ = std::make_unique<OwnedWindow>();
        toolbar_ = std::make_unique<OwnedToolbar>();
        window = window_->get();
        toolbar = toolbar_->get();
        InstallStandardEventHandler(GetWindowEventTarget(window));
    }
    void TearDown() override {
        window_.reset();
        delegate_.reset();
        toolbar_.reset();
        eventtest::EventsTest::TearDown();
    }

    void attach(const std::vector<std::string>& defaults) {
        delegate_ =
            std::make_unique<TestDelegate>(toolbar, defaults, std::vector<std::string>{}, kItems);
        ASSERT_EQ(SetWindowToolbar(window, toolbar), noErr);
    }

    WindowRef window = nullptr;
    HIToolbarRef toolbar = nullptr;

private:
    std::unique_ptr<OwnedWindow> window_;
    std::unique_ptr<OwnedToolbar> toolbar_;
    std::unique_ptr<TestDelegate> delegate_;
};

TEST_F(WindowToolbarTest, AnAttachedToolbarIsHiddenUntilShownAndThenLiesAboveTheContent) {
    attach({"test.open", "test.save"});
    HIToolbarRef attached = nullptr;
    EXPECT_EQ(GetWindowToolbar(window, &attached), noErr);
    EXPECT_EQ(attached, toolbar);
    EXPECT_FALSE(IsWindowToolbarVisible(window));
    ASSERT_NE(toolbarViewOf(window), nullptr) << "the view is there while hidden";
    EXPECT_FALSE(HIViewIsLatentlyVisible(toolbarViewOf(window)));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 400, 500));

    EXPECT_EQ(ShowHideWindowToolbar(window, true, true), noErr);
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn), rect(78, 100, 456, 500))
        << "the title bar's top stays; the toolbar (56 high) pushes the content down";
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(156, 100, 456, 500));
    const HIRect bar = frameOf(toolbarViewOf(window));
    EXPECT_EQ(bar.origin.y, 22) << "just below the title bar";
    EXPECT_EQ(bar.size.width, 400);
    EXPECT_EQ(bar.size.height, 56);
    EXPECT_EQ(frameOf(windowtest::contentViewOf(window)).origin.y, 78);

    ShowHideWindowToolbar(window, false, false);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 400, 500));
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn), rect(78, 100, 400, 500));
}

TEST_F(WindowToolbarTest, EachItemHasAViewInOrderWithItsOwnViewInsideAndItsEnabledState) {
    attach({"test.open", "test.field", "test.save"});
    HIToolbarItemSetEnabled(itemAt(toolbar, 2), false);
    const std::vector<HIViewRef> views = itemViewsOf(window);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(HIViewCountSubviews(views[0]), 0);
    EXPECT_EQ(HIViewCountSubviews(views[1]), 1) << "the item's own view";
    EXPECT_TRUE(IsControlEnabled(views[0]));
    EXPECT_FALSE(IsControlEnabled(views[2]));
    EXPECT_LT(frameOf(views[0]).origin.x, frameOf(views[1]).origin.x);
    EXPECT_LT(frameOf(views[1]).origin.x, frameOf(views[2]).origin.x);
}

// Plain pictures are 32 (24 small) square, labels 14 (12) high two points below them, and the
// row has four points above and below.
TEST_F(WindowToolbarTest, TheToolbarsHeightFollowsTheDisplayModeAndSize) {
    attach({"test.open"});
    ShowHideWindowToolbar(window, true, false);
    struct Case {
        HIToolbarDisplayMode mode;
        HIToolbarDisplaySize size;
        SInt16 height;
    };
    const Case cases[] = {
        {kHIToolbarDisplayModeIconAndLabel, kHIToolbarDisplaySizeNormal, 56},
        {kHIToolbarDisplayModeIconOnly, kHIToolbarDisplaySizeNormal, 40},
        {kHIToolbarDisplayModeLabelOnly, kHIToolbarDisplaySizeNormal, 22},
        {kHIToolbarDisplayModeIconAndLabel, kHIToolbarDisplaySizeSmall, 46},
        {kHIToolbarDisplayModeIconOnly, kHIToolbarDisplaySizeSmall, 32},
        {kHIToolbarDisplayModeLabelOnly, kHIToolbarDisplaySizeSmall, 20},
    };
    for (const Case& c : cases) {
        HIToolbarSetDisplayMode(toolbar, c.mode);
        HIToolbarSetDisplaySize(toolbar, c.size);
        EXPECT_EQ(frameOf(toolbarViewOf(window)).size.height, c.height)
            << "mode " << c.mode << ", size " << c.size;
        EXPECT_EQ(boundsOf(window, kWindowStructureRgn).top, 78) << "the top stays";
        EXPECT_EQ(heightOf(boundsOf(window, kWindowContentRgn)), 300) << "the content's size";
    }
}

TEST_F(WindowToolbarTest, ItemsWithAViewGrowIntoTheRoomLeftAndTheViewsHideInLabelOnlyMode) {
    attach({"test.open", "test.field", "test.panel"});
    const std::vector<HIViewRef> views = itemViewsOf(window);
    HIViewRef field = HIViewGetFirstSubview(views[1]);
    HIViewRef panel = HIViewGetFirstSubview(views[2]);
    EXPECT_EQ(frameOf(field).size.width, 180) << "as wide as it may be";
    EXPECT_EQ(frameOf(field).size.height, 20);
    EXPECT_TRUE(HIViewIsLatentlyVisible(field));
    HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeLabelOnly);
    EXPECT_FALSE(HIViewIsLatentlyVisible(field));
    EXPECT_FALSE(HIViewIsLatentlyVisible(panel));
    HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeIconAndLabel);
    EXPECT_TRUE(HIViewIsLatentlyVisible(panel));
    EXPECT_EQ(frameOf(panel).size.width, 60) << "a view without limits keeps the size it came with";
    EXPECT_EQ(frameOf(panel).size.height, 24);
}

TEST_F(WindowToolbarTest, AFlexibleSpaceTakesTheWidthLeftSoItemsAfterItSitAtTheRightEdge) {
    attach({"test.open", "com.apple.hitoolbox.toolbar.flexiblespace", "test.save"});
    const std::vector<HIViewRef> views = itemViewsOf(window);
    const HIRect save = frameOf(views[2]);
    EXPECT_EQ(save.origin.x + save.size.width, 396) << "four points from the right edge";
    EXPECT_EQ(frameOf(views[0]).origin.x, 4);
}

TEST_F(WindowToolbarTest, ItemsThatDoNotFitGoToTheOverflowUntilTheWindowIsWideEnough) {
    attach({"test.open", "test.long", "test.long", "test.save"});
    SizeWindow(window, 220, 300, false);
    const std::vector<HIViewRef> views = itemViewsOf(window);
    std::vector<bool> shown;
    for (HIViewRef view : views) shown.push_back(HIViewIsLatentlyVisible(view));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    HIViewRef overflow = subviewOfKind(toolbarViewOf(window), 'tbov');
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(HIViewIsLatentlyVisible(overflow));
    EXPECT_EQ(frameOf(overflow).origin.x + frameOf(overflow).size.width, 216);

    SizeWindow(window, 800, 300, false);
    for (HIViewRef view : views) EXPECT_TRUE(HIViewIsLatentlyVisible(view));
    EXPECT_FALSE(HIViewIsLatentlyVisible(overflow));
}

TEST_F(WindowToolbarTest, TheStandardHandlerShowsAndHidesTheToolbarForItsCommandsAndButton) {
    attach({"test.open"});
    auto send = [this](UInt32 commandID) {
        ScopedEvent event;
        HICommand command{.attributes = 0, .commandID = commandID, .menu = {}};
        SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof command,
                          &command);
        return SendEventToEventTarget(event.get(), GetWindowEventTarget(window));
    };
    EXPECT_EQ(send(kHICommandShowToolbar), noErr);
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    send(kHICommandHideToolbar);
    EXPECT_FALSE(IsWindowToolbarVisible(window));
    send(kHICommandToggleToolbar);
    EXPECT_TRUE(IsWindowToolbarVisible(window));

    auto switchMode = [this](UInt32 modifiers) {
        ScopedEvent event(kEventClassWindow, kEventWindowToolbarSwitchMode);
        WindowRef target = window;
        SetEventParameter(event.get(), kEventParamDirectObject, typeWindowRef, sizeof target,
                          &target);
        SetEventParameter(event.get(), kEventParamKeyModifiers, typeUInt32, sizeof modifiers,
                          &modifiers);
        return SendEventToEventTarget(event.get(), GetWindowEventTarget(window));
    };
    EXPECT_EQ(switchMode(0), noErr);
    EXPECT_FALSE(IsWindowToolbarVisible(window)) << "the toolbar button hides a shown toolbar";
    switchMode(cmdKey);
    HIToolbarDisplayMode mode = 0;
    HIToolbarGetDisplayMode(toolbar, &mode);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeIconOnly})
        << "with the command key it steps to the next mode";
    EXPECT_FALSE(IsWindowToolbarVisible(window));
}

TEST_F(WindowToolbarTest, AWindowWithoutAToolbarLeavesItsCommandsToOthers) {
    ScopedEvent event;
    HICommand command{.attributes = 0, .commandID = kHICommandToggleToolbar, .menu = {}};
    SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof command,
                      &command);
    EXPECT_EQ(SendEventToEventTarget(event.get(), GetWindowEventTarget(window)),
              eventNotHandledErr);
    EXPECT_EQ(ShowHideWindowToolbar(window, true, false), noErr);
    EXPECT_FALSE(IsWindowToolbarVisible(window));
}

TEST_F(WindowToolbarTest, AttachingTheToolbarElsewhereTakesItFromTheFirstWindow) {
    attach({"test.open"});
    ShowHideWindowToolbar(window, true, false);
    OwnedWindow other;
    EXPECT_EQ(SetWindowToolbar(other, toolbar), noErr);
    HIToolbarRef first = toolbar;
    GetWindowToolbar(window, &first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(toolbarViewOf(window), nullptr);
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 100, 400, 500))
        << "the first window's toolbar hid as it went";
    EXPECT_EQ(itemViewsOf(other).size(), 1u);
    EXPECT_EQ(SetWindowToolbar(other, nullptr), noErr);
    EXPECT_EQ(CFGetRetainCount(toolbar), 1) << "no window keeps it";
}

TEST_F(WindowToolbarTest, AnItemChosenSendsItsCommandToTheWindow) {
    attach({"test.open"});
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "window", eventtest::CallNext::No, noErr);
    ScopedEvent perform(kEventClassToolbarItem, kEventToolbarItemPerformAction);
    SendEventToEventTarget(perform.get(), HIObjectGetEventTarget(itemAt(toolbar, 0)));
    EXPECT_EQ(recorder.sequence(), (eventtest::Sequence{"window"}));
}

}  // namespace
