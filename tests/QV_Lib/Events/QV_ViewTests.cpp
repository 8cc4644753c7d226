#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/HIToolbox/MacWindows.h"
#include "Support/QV_Lib/Events/QV_ViewTestSupport.h"

namespace {

using namespace qvviewtest;

using QV_ViewFramework = QV_ViewTest;

TEST_F(QV_ViewFramework, AutoInvalidateFlagsChooseWhichChangesRedrawTheView) {
    struct Change {
        const char* label;
        void (*apply)(HIViewRef);
    };
    const Change changes[] = {
        {"activation", [](HIViewRef v) { DeactivateControl(v); }},
        {"highlight", [](HIViewRef v) { HiliteControl(v, 1); }},
        {"enabled state", [](HIViewRef v) { DisableControl(v); }},
        {"value", [](HIViewRef v) { SetControl32BitValue(v, 3); }},
        {"title", [](HIViewRef v) { SetControlTitleWithCFString(v, CFSTR("t")); }},
    };
    struct Case {
        UInt32 flags;
        bool redraws[std::size(changes)];
    };
    const Case cases[] = {
        {7, {true, true, true, false, false}},
        {8 | 16, {false, false, false, true, true}},
        {0, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < std::size(changes); ++i) {
            SCOPED_TRACE(std::string("flags ") + std::to_string(c.flags) + ", " + changes[i].label);
            HIViewRef view = make<ProbeView>();
            SetControl32BitMaximum(view, 10);
            ProbeView& probe_ = probe(view);
            probe_.clearRedrawInChanges = true;
            EXPECT_EQ(probe_.ChangeAutoInvalidateFlags(c.flags, 0), c.flags);
            changes[i].apply(view);
            EXPECT_EQ(probe_.calls.size(), 1u) << "the change operation ran";
            EXPECT_EQ(HIViewGetNeedsDisplay(view), c.redraws[i]);
        }
    }
}

TEST_F(QV_ViewFramework, ChangingFlagsClearsBeforeItSets) {
    HIViewRef view = make<PlainView>();
    PlainView& plain = object<PlainView>(view);
    EXPECT_EQ(plain.ChangeAutoInvalidateFlags(2, 0), 2u);
    EXPECT_EQ(plain.ChangeAutoInvalidateFlags(1, 2), 1u);
    EXPECT_EQ(plain.ChangeAutoInvalidateFlags(4 | 8, 8), 5u) << "a bit both set and cleared";
    EXPECT_EQ(plain.mAutoInvalidateFlags, 5u);
}

TEST_F(QV_ViewFramework, DebugInformationPrintsTheViewsLineThenTheObjects) {
    HIViewRef view = make<PlainView>();
    testing::internal::CaptureStdout();
    HIObjectPrintDebugInfo(reinterpret_cast<HIObjectRef>(view));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "QV_View\nQV_Object\n");
}

TEST_F(QV_ViewFramework, ThinFormsReachTheirOwnControl) {
    HIViewRef parent = make<PlainView>(CGRectMake(0, 0, 200, 100));
    HIViewRef child = make<ProbeView>(CGRectMake(1, 2, 30, 40));
    QV_View& top = object<PlainView>(parent);
    QV_View& view = probe(child);
    EXPECT_EQ(view.GetControl(), child);

    view.SetFrame(CGRectMake(10, 20, 30, 40));
    EXPECT_EQ(rectText(view.Frame()), "10,20,30,40");
    EXPECT_EQ(rectText(view.Bounds()), "0,0,30,40");

    ASSERT_EQ(top.AddSubView(&view), noErr);
    EXPECT_EQ(HIViewGetSuperview(child), parent);
    views_.pop_back();  // the parent owns it now
    view.Hide();
    EXPECT_FALSE(view.IsVisible());
    view.Show();
    EXPECT_TRUE(view.IsVisible());

    view.SetMaximum(50);
    view.SetMinimum(-5);
    view.SetValue(60);
    EXPECT_EQ(words(view.GetMinimum(), view.GetValue(), view.GetMaximum()), "-5 50 50");
    view.Hilite(3);
    EXPECT_EQ(view.GetHilite(), 3);
    DisableControl(child);
    EXPECT_FALSE(view.IsEnabled());
    DeactivateControl(parent);
    EXPECT_FALSE(view.IsActive()) << "the superview's state counts";

    HIViewSetNeedsDisplay(child, false);
    view.Invalidate();
    EXPECT_TRUE(HIViewGetNeedsDisplay(child));
    EXPECT_EQ(view.GetOwner(), nullptr);
    EXPECT_EQ(view.GetWindowRef(), nullptr);

    CGSize size{};
    float baseline = -1;
    EXPECT_EQ(view.GetOptimalSize(&size, &baseline), noErr);
    EXPECT_EQ(pointText({size.width, size.height}), "50,20") << "the view's optimal size";
    EXPECT_EQ(baseline, 12);

    EXPECT_EQ(view.RemoveFromSuperView(), noErr);
    EXPECT_EQ(HIViewGetSuperview(child), nullptr);
    views_.push_back(child);  // the caller's again
}

// A view in a window's content: screen points and the view's own go through the window's
// structure and the view tree.
class QV_ViewInWindow : public QV_ViewTest {
protected:
    void TearDown() override {
        for (WindowRef window : windows_) DisposeWindow(window);
        QV_ViewTest::TearDown();
    }

    // A view at (10, 20) in the content of a new window whose content starts at (200, 100).
    HIViewRef viewInWindow(WindowClass windowClass, WindowAttributes attributes) {
        const Rect content{.top = 100, .left = 200, .bottom = 400, .right = 600};
        WindowRef window = nullptr;
        EXPECT_EQ(CreateNewWindow(windowClass, attributes, &content, &window), noErr);
        windows_.push_back(window);
        HIViewRef contentView = nullptr;
        EXPECT_EQ(HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &contentView),
                  noErr);
        HIViewRef view = make<ProbeView>(CGRectMake(10, 20, 50, 50));
        views_.pop_back();
        EXPECT_EQ(HIViewAddSubview(contentView, view), noErr);
        return view;
    }

    std::vector<WindowRef> windows_;
};

TEST_F(QV_ViewInWindow, ScreenPointsConvertThroughTheWindowAndBack) {
    struct Case {
        const char* label;
        WindowClass windowClass;
    };
    const Case cases[] = {
        {"document window, with a title bar", kDocumentWindowClass},
        {"plain window", kPlainWindowClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HIViewRef control = viewInWindow(c.windowClass, kWindowCompositingAttribute);
        QV_View& view = probe(control);
        EXPECT_EQ(view.GetWindowRef(), windows_.back());
        // The view's top-left corner is at (210, 120) on the screen.
        EXPECT_EQ(pointText(view.GlobalToViewPoint(CGPointMake(215, 127))), "5,7");
        EXPECT_EQ(pointText(view.GlobalToViewPoint(Point{.v = 127, .h = 215})), "5,7");
        EXPECT_EQ(pointText(view.ViewToGlobalPoint(CGPointMake(5, 7))), "215,127");
        EXPECT_EQ(pointText(view.ViewToGlobalPoint(CGPointMake(-10, 0))), "200,120");
    }
}

TEST_F(QV_ViewInWindow, CompositingIsTheOwningWindowsAttribute) {
    EXPECT_TRUE(probe(viewInWindow(kDocumentWindowClass,
                                   kWindowCompositingAttribute | kWindowCloseBoxAttribute))
                    .IsComposited());
    EXPECT_FALSE(
        probe(viewInWindow(kDocumentWindowClass, kWindowCloseBoxAttribute)).IsComposited());
    EXPECT_FALSE(probe(make<ProbeView>()).IsComposited()) << "a view in no window";
}

TEST_F(QV_ViewInWindow, EnteringAWindowTellsTheViewItsOwner) {
    HIViewRef control = viewInWindow(kDocumentWindowClass, kWindowCompositingAttribute);
    EXPECT_EQ(probe(control).calls.back(),
              words("OwningWindowChanged", WindowRef{}, windows_.back()));
}

}  // namespace
