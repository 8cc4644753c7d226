// What the clock and the charge timer share: how they are made, their identity and their part
// regions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Views/QV_ChargeTimerView.h"
#include "QV_Lib/Views/QV_ClockView.h"
#include "Support/QV_Lib/Events/QV_ViewTestSupport.h"
#include "Support/QV_Lib/Views/DrawnViewTestSupport.h"

namespace {

using qvviewtest::rectText;
using qvviewtest::words;

struct ViewClass {
    const char* label;
    OSStatus (*create)(HIViewRef*, const CGRect*, WindowRef);
    CFStringRef classID;
    const char* id;
    ControlKind kind;
};

const ViewClass kClasses[] = {
    {"clock",
     QV_ClockView::Create,
     QV_ClockView::ClassID(),
     "com.orvel.quenvar.clockview",
     {'TtsV', 'TtsV'}},
    {"charge timer",
     QV_ChargeTimerView::Create,
     QV_ChargeTimerView::ClassID(),
     "com.orvel.quenvar.chargetimer",
     {'QVct', 'QVct'}},
};

class QV_DrawnViews : public drawnviewtest::DrawnViewTest {
protected:
    // Each window releases the views it holds.
    void TearDown() override {
        for (WindowRef window : windows_) DisposeWindow(window);
        DrawnViewTest::TearDown();
    }

    WindowRef window() {
        const Rect content{.top = 100, .left = 100, .bottom = 400, .right = 500};
        WindowRef made = nullptr;
        EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &made),
                  noErr);
        windows_.push_back(made);
        return made;
    }

private:
    std::vector<WindowRef> windows_;
};

TEST_F(QV_DrawnViews, CreateMakesAnInstanceOfTheClassInTheWindowsRootWithTheFrame) {
    for (const ViewClass& c : kClasses) {
        SCOPED_TRACE(c.label);
        WindowRef owner = window();
        const CGRect frame = CGRectMake(12, 34, 56, 78);
        HIViewRef view = nullptr;
        ASSERT_EQ(c.create(&view, &frame, owner), noErr);
        EXPECT_EQ(HIViewGetSuperview(view), HIViewGetRoot(owner));
        CGRect placed{};
        HIViewGetFrame(view, &placed);
        EXPECT_EQ(rectText(placed), "12,34,56,78");

        CFStringRef id = HIObjectCopyClassID(reinterpret_cast<HIObjectRef>(view));
        std::string idText;
        QV_String(id).GetUTF8(idText);
        CFRelease(id);
        EXPECT_EQ(idText, c.id);
        ControlKind kind{};
        EXPECT_EQ(GetControlKind(view, &kind), noErr);
        EXPECT_EQ(kind.signature, c.kind.signature);
        EXPECT_EQ(kind.kind, c.kind.kind);
    }
}

TEST_F(QV_DrawnViews, CreateWithoutAWindowLeavesTheViewOnItsOwn) {
    for (const ViewClass& c : kClasses) {
        SCOPED_TRACE(c.label);
        HIViewRef view = nullptr;
        ASSERT_EQ(c.create(&view, nullptr, nullptr), noErr);
        views_.push_back(view);
        EXPECT_EQ(HIViewGetSuperview(view), nullptr);
        EXPECT_TRUE(HIObjectIsOfClass(reinterpret_cast<HIObjectRef>(view), c.classID));
    }
}

TEST_F(QV_DrawnViews, MetaPartRegionsAreTheBoundsAndOtherPartsAreLeftAlone) {
    struct Part {
        HIViewPartCode part;
        const char* expected;
    };
    const Part parts[] = {
        {kControlStructureMetaPart, "0 0 40 30"},
        {kControlContentMetaPart, "0 0 40 30"},
        {1, "1 2 3 4"},  // as the region was
        {0, "1 2 3 4"},
    };
    for (const ViewClass& c : kClasses) {
        for (const Part& p : parts) {
            SCOPED_TRACE(testing::Message() << c.label << " part " << p.part);
            HIViewRef view = nullptr;
            const CGRect frame = CGRectMake(50, 60, 40, 30);
            ASSERT_EQ(c.create(&view, &frame, nullptr), noErr);
            views_.push_back(view);
            RgnHandle region = NewRgn();
            SetRectRgn(region, 1, 2, 3, 4);
            QV_CarbonEvent event(kEventClassControl, kEventControlGetPartRegion, 0);
            event.SetParameter(kEventParamControlPart, SInt16{p.part});
            event.SetParameter(kEventParamControlRegion, region);
            EXPECT_EQ(event.SendToControl(view, kEventTargetDontPropagate), noErr);
            Rect bounds{};
            GetRegionBounds(region, &bounds);
            EXPECT_EQ(words(bounds.left, bounds.top, bounds.right, bounds.bottom), p.expected);
            DisposeRgn(region);
        }
    }
}

}  // namespace
