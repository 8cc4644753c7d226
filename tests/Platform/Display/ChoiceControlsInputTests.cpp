// Radio buttons and their group, group boxes and image wells under a person's hands.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using windowtest::rect;

class ChoiceControlsTest : public inputtest::InputTest {
protected:
    void TearDown() override {
        window.reset();
        inputtest::InputTest::TearDown();
    }

    ControlRef radio(WindowRef owner, Rect bounds, Boolean autoToggle) {
        ControlRef made = nullptr;
        EXPECT_EQ(CreateRadioButtonControl(owner, &bounds, CFSTR("r"), 0, autoToggle, &made),
                  noErr);
        return made;
    }

    std::unique_ptr<inputtest::ShownWindow> window = std::make_unique<inputtest::ShownWindow>();
};

TEST_F(ChoiceControlsTest, ARadioGroupKeepsTheButtonItsValueNamesOn) {
    Rect bounds = rect(10, 10, 110, 200);
    ControlRef group = nullptr;
    ASSERT_EQ(CreateRadioGroupControl(window->get(), &bounds, &group), noErr);
    std::vector<ControlRef> buttons;
    for (SInt16 top : {0, 30, 60}) {
        ControlRef button = radio(nullptr, rect(top, 0, static_cast<SInt16>(top + 20), 180), false);
        HIViewAddSubview(group, button);
        buttons.push_back(button);
    }
    SetControlCommandID(buttons[1], 'two ');
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window->get()), "command", eventtest::CallNext::No, noErr,
                     {eventtest::kProcessCommand});
    auto values = [&] {
        std::vector<SInt32> all;
        for (ControlRef button : buttons) all.push_back(GetControl32BitValue(button));
        return all;
    };
    clickView(buttons[1]);
    EXPECT_EQ(GetControl32BitValue(group), 2);
    EXPECT_EQ(values(), (std::vector<SInt32>{0, 1, 0}));
    EXPECT_EQ(recorder.sequence(), eventtest::Sequence{"command"}) << "the button's command";
    SetControl32BitValue(group, 3);
    EXPECT_EQ(values(), (std::vector<SInt32>{0, 0, 1}));
    SetControl32BitValue(group, 0);
    EXPECT_EQ(values(), (std::vector<SInt32>{0, 0, 0}));
}

TEST_F(ChoiceControlsTest, ARadioButtonAloneSwitchesOnWhenItTogglesAutomatically) {
    ControlRef automatic = radio(window->get(), rect(10, 10, 30, 100), true);
    ControlRef manual = radio(window->get(), rect(40, 10, 60, 100), false);
    clickView(automatic);
    clickView(automatic);
    clickView(manual);
    EXPECT_EQ(GetControl32BitValue(automatic), kControlRadioButtonCheckedValue)
        << "a second click leaves it on";
    EXPECT_EQ(GetControl32BitValue(manual), kControlRadioButtonUncheckedValue);
}

TEST_F(ChoiceControlsTest, AGroupBoxTakesNoClicksTheControlsInItDo) {
    Rect bounds = rect(10, 10, 110, 200);
    ControlRef box = nullptr;
    ASSERT_EQ(CreateGroupBoxControl(window->get(), &bounds, CFSTR("Options"), true, &box), noErr);
    ControlRef check = nullptr;
    Rect checkBounds = rect(30, 10, 50, 150);
    ASSERT_EQ(CreateCheckBoxControl(nullptr, &checkBounds, CFSTR("c"), 0, true, &check), noErr);
    HIViewAddSubview(box, check);
    HIPoint inside{5, 90};
    ControlPartCode part = kControlIndicatorPart;
    HIViewGetPartHit(box, &inside, &part);
    EXPECT_EQ(part, kControlNoPart);
    clickView(check);
    EXPECT_EQ(GetControl32BitValue(check), kControlCheckBoxCheckedValue);
    ControlKind kind{};
    GetControlKind(box, &kind);
    EXPECT_EQ(kind.kind, kControlKindGroupBox);
}

TEST_F(ChoiceControlsTest, AnImageWellIsHitAndHoldsItsImageWhileItShowsIt) {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef bitmap = CGBitmapContextCreate(
        nullptr, 4, 4, 8, 0, space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGImageRef image = CGBitmapContextCreateImage(bitmap);
    ASSERT_NE(image, nullptr);
    CGContextRelease(bitmap);
    CGColorSpaceRelease(space);
    ControlButtonContentInfo content{};
    content.contentType = kControlContentCGImageRef;
    content.u.imageRef = image;
    Rect bounds = rect(10, 10, 74, 74);
    ControlRef well = nullptr;
    ASSERT_EQ(CreateImageWellControl(window->get(), &bounds, &content, &well), noErr);
    EXPECT_EQ(CFGetRetainCount(image), 2);
    SetControlCommandID(well, 'well');
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window->get()), "command", eventtest::CallNext::No, noErr,
                     {eventtest::kProcessCommand});
    clickView(well);
    EXPECT_EQ(recorder.sequence(), eventtest::Sequence{"command"});
    ControlButtonContentInfo none{};
    SetControlData(well, kControlImageWellPart, kControlImageWellContentTag, sizeof none, &none);
    EXPECT_EQ(CFGetRetainCount(image), 1) << "the well let the image go";
    CGImageRelease(image);
}

}  // namespace
