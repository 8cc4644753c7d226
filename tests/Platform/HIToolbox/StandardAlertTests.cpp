// Standard alerts: the default parameters, the buttons the texts ask for and their places,
// the window and where it goes, and running it until a person answers by Return, Escape or a
// click, after which it is gone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/Events/ModalState.h"
#include "Platform/Graphics/ThemeText.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/WindowServerInterface.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/Platform/HIToolbox/StandardAlertTestSupport.h"
#include "Support/RunningApplication.h"

namespace {

using alerttest::Shown;
using alerttest::WhenUp;
using Strings = std::vector<std::string>;

class StandardAlertTest : public eventtest::EventsTest {
protected:
    AlertStdCFStringAlertParamRec defaults() {
        AlertStdCFStringAlertParamRec params{};
        EXPECT_EQ(GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne), noErr);
        return params;
    }

    // Makes the alert, runs it with the answer and tells what it showed and what it answered.
    DialogItemIndex run(const AlertStdCFStringAlertParamRec& params, WhenUp::Answer answer,
                        Shown* shown = nullptr, CFStringRef explanation = nullptr) {
        DialogRef alert = nullptr;
        EXPECT_EQ(CreateStandardAlert(kAlertCautionAlert, CFSTR("The disk is full."), explanation,
                                      &params, &alert),
                  noErr);
        if (!alert) return -1;
        WhenUp person(std::move(answer));
        DialogItemIndex item = -1;
        EXPECT_EQ(RunStandardAlert(alert, nullptr, &item), noErr);
        if (shown) *shown = person.shown();
        EXPECT_TRUE(person.shown().up) << "the alert never came up";
        EXPECT_FALSE(IsValidWindowPtr(person.window())) << "the alert is disposed of afterwards";
        EXPECT_TRUE(qvplat::ModalState::the().windows().empty());
        return item;
    }

    RunningApplication application_;
};

TEST_F(StandardAlertTest, DefaultParametersAreOKAloneWithReturnAndEscapeOnItemsOneAndTwo) {
    AlertStdCFStringAlertParamRec params{};
    std::memset(&params, 0x55, sizeof params);  // sentinel
    ASSERT_EQ(GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne), noErr);
    EXPECT_EQ(params.version, UInt32{kStdCFStringAlertVersionOne});
    EXPECT_FALSE(params.movable);
    EXPECT_FALSE(params.helpButton);
    EXPECT_EQ(params.defaultText, kAlertDefaultOKText);
    EXPECT_EQ(params.cancelText, nullptr);
    EXPECT_EQ(params.otherText, nullptr);
    EXPECT_EQ(params.defaultButton, kAlertStdAlertOKButton);
    EXPECT_EQ(params.cancelButton, kAlertStdAlertCancelButton);
    EXPECT_EQ(params.position, kWindowDefaultPosition);
    EXPECT_EQ(params.flags, OptionBits{0});

    EXPECT_EQ(GetStandardAlertDefaultParams(&params, 2), paramErr);
    EXPECT_EQ(GetStandardAlertDefaultParams(nullptr, kStdCFStringAlertVersionOne), paramErr);
}

TEST_F(StandardAlertTest, TextsDecideWhichButtonsThereAreAndTheirTitles) {
    const CFStringRef platform = kAlertDefaultOKText;
    const struct {
        const char* label;
        CFStringRef defaultText, cancelText, otherText;
        Strings buttons;  // left to right
        std::string defaultButton, cancelButton;
    } cases[] = {
        {"the defaults", platform, nullptr, nullptr, {"OK=ok  "}, "OK", ""},
        {"platform cancel",
         platform,
         platform,
         nullptr,
         {"Cancel=not!", "OK=ok  "},
         "OK",
         "Cancel"},
        {"all three platform texts",
         platform,
         platform,
         platform,
         {"Don't Save=othr", "Cancel=not!", "OK=ok  "},
         "OK",
         "Cancel"},
        {"the caller's texts",
         CFSTR("はい"),
         CFSTR("いいえ"),
         CFSTR("キャンセル"),
         {"キャンセル=othr", "いいえ=not!", "はい=ok  "},
         "はい",
         "いいえ"},
        {"cancel alone", nullptr, CFSTR("Stop"), nullptr, {"Stop=not!"}, "", "Stop"},
        {"no button at all gets OK", nullptr, nullptr, nullptr, {"OK=ok  "}, "OK", ""},
    };
    for (const auto& c : cases) {
        AlertStdCFStringAlertParamRec params = defaults();
        params.defaultText = c.defaultText;
        params.cancelText = c.cancelText;
        params.otherText = c.otherText;
        DialogRef alert = nullptr;
        ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("Message"), nullptr, &params, &alert),
                  noErr)
            << c.label;
        Shown shown = alerttest::read(GetDialogWindow(alert));
        EXPECT_EQ(shown.buttons, c.buttons) << c.label;
        EXPECT_EQ(shown.defaultButton, c.defaultButton) << c.label;
        EXPECT_EQ(shown.cancelButton, c.cancelButton) << c.label;
        DisposeDialog(alert);
    }
}

TEST_F(StandardAlertTest, TheAlertIsAHiddenAlertWindowCentredOnTheScreenBelowTheMenuBar) {
    const struct {
        const char* label;
        Boolean movable;
        WindowClass windowClass;
    } cases[] = {
        {"fixed", false, kAlertWindowClass},
        {"movable", true, kMovableAlertWindowClass},
    };
    for (const auto& c : cases) {
        AlertStdCFStringAlertParamRec params = defaults();
        params.movable = c.movable;
        DialogRef alert = nullptr;
        ASSERT_EQ(CreateStandardAlert(kAlertStopAlert, CFSTR("Message"), CFSTR("Explanation"),
                                      &params, &alert),
                  noErr);
        WindowRef window = GetDialogWindow(alert);
        ASSERT_NE(window, nullptr) << c.label;
        WindowClass windowClass = 0;
        GetWindowClass(window, &windowClass);
        EXPECT_EQ(windowClass, c.windowClass) << c.label;
        EXPECT_FALSE(IsWindowVisible(window)) << c.label;
        Rect bounds = windowtest::boundsOf(window, kWindowStructureRgn);
        Rect available{};
        GetAvailableWindowPositioningBounds(nullptr, &available);
        EXPECT_LE(std::abs((bounds.left - available.left) - (available.right - bounds.right)), 1)
            << c.label << ": centred across, " << bounds;
        EXPECT_LE(std::abs((bounds.top - available.top) - (available.bottom - bounds.bottom)), 1)
            << c.label << ": centred down, " << bounds;
        EXPECT_EQ(alerttest::read(window).texts, (Strings{"Message", "Explanation"})) << c.label;
        DisposeDialog(alert);
    }
}

TEST_F(StandardAlertTest, TextsLeaveRoomForTheTypesIconButInPlainAlerts) {
    const struct {
        const char* label;
        AlertType type;
        bool icon;
    } cases[] = {
        {"stop", kAlertStopAlert, true},
        {"note", kAlertNoteAlert, true},
        {"caution", kAlertCautionAlert, true},
        {"plain", kAlertPlainAlert, false},
    };
    for (const auto& c : cases) {
        DialogRef alert = nullptr;
        ASSERT_EQ(CreateStandardAlert(c.type, CFSTR("M"), CFSTR("E"), nullptr, &alert), noErr);
        WindowRef window = GetDialogWindow(alert);
        for (HIViewRef text : alerttest::viewsOfKind(window, kControlKindStaticText)) {
            HIRect frame = alerttest::frameOf(text);
            EXPECT_EQ(frame.origin.x > 64, c.icon) << c.label << ": text at " << frame.origin.x;
        }
        HIViewRef ok = alerttest::buttonTitled(window, "OK");
        EXPECT_GE(alerttest::frameOf(ok).origin.y, c.icon ? 84 : 40)
            << c.label << ": the buttons go below the icon";
        DisposeDialog(alert);
    }
}

TEST_F(StandardAlertTest, ButtonsStayInsideTheWindowAndDoNotOverlap) {
    AlertStdCFStringAlertParamRec params = defaults();
    params.cancelText = kAlertDefaultCancelText;
    params.otherText = CFSTR("A rather long title for the other button");
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert,
                                  CFSTR("A message long enough to take more than one line of the "
                                        "alert, so the buttons have to move down below it."),
                                  nullptr, &params, &alert),
              noErr);
    WindowRef window = GetDialogWindow(alert);
    HIRect content{};
    HIViewGetFrame(windowtest::contentViewOf(window), &content);
    std::vector<HIViewRef> views = alerttest::viewsOfKind(window, kControlKindPushButton);
    std::vector<HIViewRef> texts = alerttest::viewsOfKind(window, kControlKindStaticText);
    views.insert(views.end(), texts.begin(), texts.end());
    for (std::size_t i = 0; i < views.size(); ++i) {
        HIRect a = alerttest::frameOf(views[i]);
        EXPECT_GE(a.origin.x, 0);
        EXPECT_GE(a.origin.y, 0);
        EXPECT_LE(a.origin.x + a.size.width, content.size.width);
        EXPECT_LE(a.origin.y + a.size.height, content.size.height);
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            HIRect b = alerttest::frameOf(views[j]);
            bool apart = a.origin.x + a.size.width <= b.origin.x ||
                         b.origin.x + b.size.width <= a.origin.x ||
                         a.origin.y + a.size.height <= b.origin.y ||
                         b.origin.y + b.size.height <= a.origin.y;
            EXPECT_TRUE(apart) << "\"" << alerttest::titleOf(views[i]) << "\" overlaps \""
                               << alerttest::titleOf(views[j]) << "\"";
        }
    }
    DisposeDialog(alert);
}

// Each text's box holds the text as its font sets it, wrapped to the box's width, and each
// button its title: wide letters, narrow ones and Japanese alike.
TEST_F(StandardAlertTest, TextsAndButtonsAreAsLargeAsTheirTextsAreSet) {
    AlertStdCFStringAlertParamRec params = defaults();
    params.cancelText = CFSTR("WWWWWWWWWWWW");
    params.otherText = CFSTR("iiiiiiiiiiiiiiiiiiiiiiii");
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertCautionAlert,
                                  CFSTR("WWWWW MMMMM WWWWW MMMMM WWWWW MMMMM WWWWW MMMMM WWWWW"),
                                  CFSTR("保存しないと、変更は失われます。WWW MMM WWW MMM WWW MMM"),
                                  &params, &alert),
              noErr);
    WindowRef window = GetDialogWindow(alert);
    const std::vector<HIViewRef> texts = alerttest::viewsOfKind(window, kControlKindStaticText);
    ASSERT_EQ(texts.size(), 2u);
    const ThemeFontID fonts[] = {kThemeEmphasizedSystemFont, kThemeSmallSystemFont};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const HIRect frame = alerttest::frameOf(texts[i]);
        CFStringRef text = nullptr;
        GetControlData(texts[i], kControlEntireControl, kControlStaticTextCFStringTag, sizeof text,
                       &text, nullptr);
        Point set{.v = 0, .h = static_cast<short>(frame.size.width)};
        ASSERT_EQ(GetThemeTextDimensions(text, fonts[i], kThemeStateActive, true, &set, nullptr),
                  noErr);
        CFRelease(text);
        EXPECT_GE(frame.size.height, set.v) << alerttest::titleOf(texts[i]) << " is cut off";
    }
    for (HIViewRef button : alerttest::viewsOfKind(window, kControlKindPushButton)) {
        CFStringRef title = nullptr;
        CopyControlTitleAsCFString(button, &title);
        Point set{};
        GetThemeTextDimensions(title, kThemeSystemFont, kThemeStateActive, false, &set, nullptr);
        CFRelease(title);
        EXPECT_GE(alerttest::frameOf(button).size.width, set.h + 16)
            << alerttest::titleOf(button) << " has no room around its title";
    }
    DisposeDialog(alert);
}

TEST_F(StandardAlertTest, CreationRefusesWhatItCannotShow) {
    AlertStdCFStringAlertParamRec params = defaults();
    DialogRef alert = nullptr;
    EXPECT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("M"), nullptr, &params, nullptr),
              paramErr);
    params.version = 2;
    EXPECT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("M"), nullptr, &params, &alert), paramErr);
    params = defaults();
    SInt32 value = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    params.cancelText = reinterpret_cast<CFStringRef>(number);  // an object, but no string
    EXPECT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("M"), nullptr, &params, &alert), paramErr);
    CFRelease(number);
    EXPECT_EQ(alert, nullptr);
    EXPECT_TRUE(qvplat::windowServer().windows().empty()) << "nothing half made is left";
}

TEST_F(StandardAlertTest, NullParametersAreTheDefaults) {
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertPlainAlert, CFSTR("M"), nullptr, nullptr, &alert), noErr);
    Shown shown = alerttest::read(GetDialogWindow(alert));
    EXPECT_EQ(shown.windowClass, WindowClass{kAlertWindowClass});
    EXPECT_EQ(shown.buttons, (Strings{"OK=ok  "}));
    DisposeDialog(alert);
}

TEST_F(StandardAlertTest, RunningAnswersTheItemThePersonPressed) {
    AlertStdCFStringAlertParamRec params = defaults();
    params.movable = true;
    params.cancelText = kAlertDefaultCancelText;
    params.otherText = kAlertDefaultOtherText;
    const struct {
        const char* label;
        WhenUp::Answer answer;
        DialogItemIndex item;
    } cases[] = {
        {"Return", alerttest::press(qvplat::kReturnKey), kAlertStdAlertOKButton},
        {"Enter", alerttest::press(qvplat::kEnterKey), kAlertStdAlertOKButton},
        {"Escape", alerttest::press(qvplat::kEscapeKey), kAlertStdAlertCancelButton},
        {"click on OK", alerttest::clickButton("OK"), kAlertStdAlertOKButton},
        {"click on Cancel", alerttest::clickButton("Cancel"), kAlertStdAlertCancelButton},
        {"click on Don't Save", alerttest::clickButton("Don't Save"), kAlertStdAlertOtherButton},
    };
    for (const auto& c : cases) {
        Shown shown;
        EXPECT_EQ(run(params, c.answer, &shown), c.item) << c.label;
        EXPECT_EQ(shown.windowClass, WindowClass{kMovableAlertWindowClass}) << c.label;
    }
}

TEST_F(StandardAlertTest, EscapePressesNothingWithoutACancelButton) {
    AlertStdCFStringAlertParamRec params = defaults();  // OK alone; Escape names item 2
    DialogItemIndex item = run(params, [](WindowRef) {
        qvplat::ScriptedInput::the().keyDown(qvplat::kEscapeKey);
        qvplat::ScriptedInput::the().keyDown(qvplat::kReturnKey);
    });
    EXPECT_EQ(item, kAlertStdAlertOKButton) << "Escape did nothing, Return pressed OK";
}

TEST_F(StandardAlertTest, ReturnAndEscapeFollowTheItemsTheParametersName) {
    AlertStdCFStringAlertParamRec params = defaults();
    params.cancelText = kAlertDefaultCancelText;
    params.otherText = kAlertDefaultOtherText;
    params.defaultButton = kAlertStdAlertOtherButton;
    params.cancelButton = kAlertStdAlertOKButton;
    EXPECT_EQ(run(params, alerttest::press(qvplat::kReturnKey)), kAlertStdAlertOtherButton);
    EXPECT_EQ(run(params, alerttest::press(qvplat::kEscapeKey)), kAlertStdAlertOKButton);
}

TEST_F(StandardAlertTest, TheAlertBlocksTheWindowsBehindIt) {
    windowtest::OwnedWindow behind(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   windowtest::rect(40, 10, 300, 1400));
    ShowWindow(behind);
    ControlRef button = nullptr;
    Rect bounds = windowtest::rect(10, 10, 30, 90);
    ASSERT_EQ(CreatePushButtonControl(behind, &bounds, CFSTR("Behind"), &button), noErr);
    SetControlCommandID(button, 'bhnd');
    eventtest::EventRecorder recorder;
    recorder.install(GetApplicationEventTarget(), "command");
    Point behindButton = screenCenterOf(button);

    DialogItemIndex item = run(defaults(), [behindButton](WindowRef) {
        qvplat::ScriptedInput::the().click(behindButton);
        qvplat::ScriptedInput::the().keyDown(qvplat::kReturnKey);
    });

    EXPECT_EQ(item, kAlertStdAlertOKButton);
    EXPECT_TRUE(recorder.sequence().empty()) << "the button behind the alert was pressed";
}

TEST_F(StandardAlertTest, RunningRefusesAFilterAndWhatIsNoAlert) {
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, CFSTR("M"), nullptr, nullptr, &alert), noErr);
    DialogItemIndex item = -1;
    ModalFilterUPP filter = [](DialogRef, EventRecord*, DialogItemIndex*) -> Boolean {
        return false;
    };
    EXPECT_EQ(RunStandardAlert(alert, filter, &item), paramErr);
    EXPECT_EQ(RunStandardAlert(alert, nullptr, nullptr), paramErr);
    EXPECT_EQ(item, -1);
    DisposeDialog(alert);
    EXPECT_EQ(RunStandardAlert(nullptr, nullptr, &item), paramErr);
    EXPECT_EQ(GetDialogWindow(nullptr), nullptr);
}

}  // namespace
