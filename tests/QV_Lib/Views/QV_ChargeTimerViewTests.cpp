#include "QV_Lib/Views/QV_ChargeTimerView.h"

#include <gtest/gtest.h>

#include "Support/QV_Lib/Views/DrawnViewTestSupport.h"
#include "QV_Lib/Views/QV_ClockView.h"

namespace {

using drawnviewtest::differsFromReference;
using drawnviewtest::drawView;
using drawnviewtest::matchesReference;

class QV_ChargeTimerViewTest : public drawnviewtest::DrawnViewTest {
protected:
    // Room for the six digit places, 296 units across and 68 down.
    HIViewRef makeTimer() { return make<QV_ChargeTimerView>(CGRectMake(0, 0, 300, 72)); }
    static SInt32 timeOf(HIViewRef view) { return QV_ChargeTimerView::GetIF(view)->mTime; }
};

TEST_F(QV_ChargeTimerViewTest, DrawingsMatchTheirReferences) {
    struct Case {
        const char* image;
        long seconds;
    };
    const Case cases[] = {
        {"timer-off", -1},         // only the faint background
        {"timer-0", 0},            // a dark 0 in each units place
        {"timer-1h05m03s", 3903},  // leading zeros unlit
        {"timer-0h59m59s", 3599},
        {"timer-10h00m00s", 36000},
        {"timer-123h45m06s", 445506},  // the hours' tens place stays unlit past 99 hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        HIViewRef timer = makeTimer();
        EXPECT_EQ(QV_ChargeTimerView::SetTime(timer, c.seconds), noErr);
        EXPECT_TRUE(matchesReference(*drawView(timer), c.image));
    }
}

TEST_F(QV_ChargeTimerViewTest, ReferenceComparisonCatchesAnotherTime) {
    HIViewRef timer = makeTimer();
    QV_ChargeTimerView::SetTime(timer, 3598);
    EXPECT_TRUE(differsFromReference(*drawView(timer), "timer-0h59m59s"));
}

TEST_F(QV_ChargeTimerViewTest, EnablingShowsZeroAndDisablingSwitchesTheDisplayOff) {
    HIViewRef timer = makeTimer();
    EXPECT_EQ(timeOf(timer), 0) << "on at first";
    QV_ChargeTimerView::SetTime(timer, 77);
    EXPECT_EQ(QV_ChargeTimerView::SetTimerEnable(timer, false), noErr);
    EXPECT_EQ(timeOf(timer), -1);
    EXPECT_TRUE(matchesReference(*drawView(timer), "timer-off"));
    EXPECT_EQ(QV_ChargeTimerView::SetTimerEnable(timer, true), noErr);
    EXPECT_EQ(timeOf(timer), 0);
}

TEST_F(QV_ChargeTimerViewTest, ControlDataTakesOnlyTheSizesOfItsTags) {
    struct Case {
        const char* label;
        OSType tag;
        Size size;
        bool withData;
        OSStatus expected;
        SInt32 time;  // afterwards, from 77
        bool redraws;
    };
    const Case cases[] = {
        {"the time in 4 bytes", 'ctst', 4, true, noErr, 0x01020304, true},
        {"the time in 2 bytes", 'ctst', 2, true, errDataSizeMismatch, 77, false},
        {"the time without data", 'ctst', 0, false, noErr, 77, false},
        {"enabling in 1 byte", 'cten', 1, true, noErr, 0, true},
        {"enabling in 4 bytes", 'cten', 4, true, errDataSizeMismatch, 77, false},
        {"enabling without data", 'cten', 0, false, noErr, 77, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HIViewRef timer = makeTimer();
        QV_ChargeTimerView::SetTime(timer, 77);
        HIViewSetNeedsDisplay(timer, false);
        const SInt32 value = 0x01020304;
        EXPECT_EQ(SetControlData(timer, 0, c.tag, c.size, c.withData ? &value : nullptr),
                  c.expected);
        EXPECT_EQ(timeOf(timer), c.time);
        EXPECT_EQ(HIViewGetNeedsDisplay(timer), c.redraws);
    }
}

TEST_F(QV_ChargeTimerViewTest, PartCodeIsIgnoredAndOtherTagsAreThePlatformsToKeep) {
    HIViewRef timer = makeTimer();
    const SInt32 seconds = 42;
    EXPECT_EQ(SetControlData(timer, 7, 'ctst', sizeof seconds, &seconds), noErr);
    EXPECT_EQ(timeOf(timer), 42);

    const SInt32 other = 1234;
    EXPECT_EQ(SetControlData(timer, 0, 'othr', sizeof other, &other), noErr);
    SInt32 back = 0;
    EXPECT_EQ(GetControlData(timer, 0, 'othr', sizeof back, &back, nullptr), noErr);
    EXPECT_EQ(back, 1234);
    EXPECT_EQ(timeOf(timer), 42);
}

TEST_F(QV_ChargeTimerViewTest, TakesNoClicks) {
    HIViewRef timer = makeTimer();
    for (const HIPoint point : {HIPoint{150, 36}, HIPoint{10, 10}}) {
        HIViewPartCode part = -1;
        EXPECT_EQ(HIViewGetPartHit(timer, &point, &part), noErr);
        EXPECT_EQ(part, kControlNoPart);
    }
}

TEST_F(QV_ChargeTimerViewTest, GetIFFindsOnlyTimers) {
    HIViewRef timer = makeTimer();
    setLocalTime("Asia/Tokyo", 9, 10, 0, 0);
    HIViewRef clock = make<QV_ClockView>(CGRectMake(0, 0, 60, 60));
    ASSERT_NE(QV_ChargeTimerView::GetIF(timer), nullptr);
    EXPECT_EQ(QV_ChargeTimerView::GetIF(timer)->GetControl(), timer);
    EXPECT_EQ(QV_ChargeTimerView::GetIF(clock), nullptr);
}

TEST_F(QV_ChargeTimerViewTest, TheOwnersTimerMarksTheViewForRedrawing) {
    HIViewRef timer = makeTimer();
    HIViewSetNeedsDisplay(timer, false);
    EventLoopTimerRef animation = nullptr;
    ASSERT_EQ(InstallEventLoopTimer(GetCurrentEventLoop(), 1.0, 0,
                                    QV_ChargeTimerView::ClockAnimationTimer, timer, &animation),
              noErr);
    runLoop(0.5);
    EXPECT_FALSE(HIViewGetNeedsDisplay(timer));
    runLoop(0.5);
    EXPECT_TRUE(HIViewGetNeedsDisplay(timer));
    RemoveEventLoopTimer(animation);
}

}  // namespace
