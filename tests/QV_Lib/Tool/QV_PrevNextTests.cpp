#include <gtest/gtest.h>

#include <vector>

#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "QV_Lib/Tool/QV_PrevNext.h"

namespace {

using eventtest::EventRecorder;

TEST(QV_PrevNext, GetCloseDocActionMapsTheFlagAndTheSignOfTheValue) {
    struct Case {
        Boolean flag;
        int value;
        SInt32 action;
    };
    for (const Case& c : std::vector<Case>{
             {false, -5, 1}, {false, 3, 1}, {true, 0, 2}, {true, 7, 2}, {true, -1, 3}}) {
        EXPECT_EQ(QV_PrevNext::GetCloseDocAction(c.flag, c.value), c.action)
            << int{c.flag} << ", " << c.value;
    }
}

class QV_PrevNextSendTabID : public eventtest::EventsTest {};

TEST_F(QV_PrevNextSendTabID, SendsTheSetTabCommandToTheFrontWindowAndAnswersTheSend) {
    windowtest::OwnedWindow window;
    ShowWindow(window);
    SelectWindow(window);
    ASSERT_EQ(FrontWindow(), window.get());
    // Sentinels, so that a parameter left out shows.
    HICommand command{.attributes = 0xFFFF,
                      .commandID = 0,
                      .menu = {.menuRef = reinterpret_cast<MenuRef>(&command), .menuItemIndex = 9}};
    UInt32 signature = 0, third = 0;
    SInt32 tab = 0;
    EventRecorder recorder;
    recorder.install(
        GetWindowEventTarget(window), "window", eventtest::CallNext::No, -77,
        {eventtest::kProcessCommand}, [&](EventHandlerCallRef, EventRef event) {
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                              sizeof command, nullptr, &command);
            GetEventParameter(event, 'Sign', typeUInt32, nullptr, sizeof signature, nullptr,
                              &signature);
            GetEventParameter(event, 'TbId', typeSInt32, nullptr, sizeof tab, nullptr, &tab);
            GetEventParameter(event, 'AdDl', typeUInt32, nullptr, sizeof third, nullptr, &third);
        });
    EXPECT_EQ(QV_PrevNext::SendTabID('QVmm', -3, 0xABCD), -77);
    EXPECT_EQ(recorder.sequence(), eventtest::Sequence{"window"});
    EXPECT_EQ(command.commandID, static_cast<UInt32>('StID'));
    EXPECT_EQ(command.attributes, 0u);
    EXPECT_EQ(command.menu.menuRef, nullptr);
    EXPECT_EQ(command.menu.menuItemIndex, 0);
    EXPECT_EQ(signature, static_cast<UInt32>('QVmm'));
    EXPECT_EQ(tab, -3);
    EXPECT_EQ(third, 0xABCDu);
}

TEST_F(QV_PrevNextSendTabID, WithNoWindowInFrontTheSendsStatusIsTheAnswer) {
    ASSERT_EQ(FrontWindow(), nullptr);
    EXPECT_EQ(QV_PrevNext::SendTabID('QVmm', 1, 0), paramErr);
}

}  // namespace
