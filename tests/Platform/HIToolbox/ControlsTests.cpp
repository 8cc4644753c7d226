// The standard controls: their classes by kind, where the creation calls put them, the
// static text's text, command IDs sent when a control is hit, check boxes, and the window's
// default and cancel buttons pressed from the keyboard.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::ShownWindow;
using windowtest::rect;

class ControlsTest : public eventtest::EventsTest {};

std::string classOf(HIViewRef view) {
    CFStringRef id = HIObjectCopyClassID(view);
    std::string name = qvplat::String::toUTF8(id);
    CFRelease(id);
    return name;
}

std::string titleOf(HIViewRef view) {
    CFStringRef title = nullptr;
    EXPECT_EQ(CopyControlTitleAsCFString(view, &title), noErr);
    std::string text = title ? qvplat::String::toUTF8(title) : "(null)";
    if (title) CFRelease(title);
    return text;
}

std::string fourCharacters(UInt32 code) {
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
            static_cast<char>(code >> 8), static_cast<char>(code)};
}

// Records the commands that reach a target, with the title of the control they came from.
struct CommandLog {
    Sequence seen;

    void watch(EventRecorder& recorder, EventTargetRef target, const std::string& name) {
        recorder.install(
            target, name, eventtest::CallNext::No, eventNotHandledErr, {eventtest::kProcessCommand},
            [this, name](EventHandlerCallRef, EventRef event) {
                HICommandExtended command{};
                GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                  sizeof command, nullptr, &command);
                std::string from = command.attributes & kHICommandFromControl
                                       ? titleOf(command.source.control)
                                       : std::string("elsewhere");
                seen.push_back(name + " " + fourCharacters(command.commandID) + " from " + from);
            });
    }
};

TEST_F(ControlsTest, StandardKindsMakeViewsOfTheirClassOthersPlainViewsWithTheKind) {
    const struct {
        const char* label;
        ControlKind kind;
        const char* classID;
    } cases[] = {
        {"push button", {'appl', 'push'}, "com.apple.HIPushButton"},
        {"static text", {'appl', 'stxt'}, "com.apple.HIStaticTextView"},
        {"check box", {'appl', 'cbox'}, "com.apple.HICheckBox"},
        {"unknown kind", {'appl', 'zzzz'}, "com.apple.hiview"},
        {"another maker's kind", {'QVTX', 'push'}, "com.apple.hiview"},
    };
    for (const auto& c : cases) {
        HIViewRef view = qvplat::createStandardControl(c.kind);
        ASSERT_NE(view, nullptr) << c.label;
        ControlKind kind{};
        EXPECT_EQ(GetControlKind(view, &kind), noErr) << c.label;
        EXPECT_EQ(kind.signature, c.kind.signature) << c.label;
        EXPECT_EQ(kind.kind, c.kind.kind) << c.label;
        EXPECT_EQ(classOf(view), c.classID) << c.label;
        EXPECT_FALSE(HIViewIsLatentlyVisible(view)) << c.label << ": new views start hidden";
        CFRelease(view);
    }
}

TEST_F(ControlsTest, ControlsMadeForAWindowGoInItsContentViewShownFreeOnesBelongToTheCaller) {
    windowtest::OwnedWindow window;
    ControlRef button = nullptr;
    Rect bounds = rect(10, 20, 30, 100);
    ASSERT_EQ(CreatePushButtonControl(window, &bounds, CFSTR("OK"), &button), noErr);
    EXPECT_EQ(HIViewGetSuperview(button), windowtest::contentViewOf(window));
    EXPECT_EQ(HIViewGetWindow(button), window.get());
    EXPECT_TRUE(HIViewIsLatentlyVisible(button));
    HIRect frame{};
    HIViewGetFrame(button, &frame);
    EXPECT_EQ(frame.origin.x, 20);
    EXPECT_EQ(frame.origin.y, 10);
    EXPECT_EQ(frame.size.width, 80);
    EXPECT_EQ(frame.size.height, 20);
    EXPECT_EQ(titleOf(button), "OK");

    ControlRef loose = nullptr;
    ASSERT_EQ(CreateCheckBoxControl(nullptr, &bounds, CFSTR("Free"), 0, true, &loose), noErr);
    EXPECT_EQ(HIViewGetSuperview(loose), nullptr);
    EXPECT_EQ(HIViewGetWindow(loose), nullptr);
    DisposeControl(loose);  // the caller's; the fixture sees whether anything was left
}

TEST_F(ControlsTest, CreationRefusesMissingArgumentsAndWindowsThatAreGone) {
    Rect bounds = rect(0, 0, 20, 80);
    ControlRef control = nullptr;
    EXPECT_EQ(CreatePushButtonControl(nullptr, nullptr, CFSTR("x"), &control), paramErr);
    EXPECT_EQ(CreatePushButtonControl(nullptr, &bounds, CFSTR("x"), nullptr), paramErr);
    EXPECT_EQ(CreateStaticTextControl(nullptr, &bounds, CFSTR("x"), nullptr, nullptr), paramErr);
    EXPECT_EQ(CreateCheckBoxControl(nullptr, nullptr, CFSTR("x"), 0, false, &control), paramErr);

    WindowRef window = nullptr;
    Rect content = rect(100, 100, 200, 200);
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
    CFRetain(window);
    DisposeWindow(window);
    control = nullptr;
    EXPECT_EQ(CreatePushButtonControl(window, &bounds, CFSTR("x"), &control), errInvalidWindowRef);
    EXPECT_EQ(control, nullptr);
    CFRelease(window);
}

TEST_F(ControlsTest, StaticTextIsItsTitleAndItsStringData) {
    Rect bounds = rect(0, 0, 20, 200);
    ControlFontStyleRec style{};
    style.flags = kControlUseSizeMask;
    style.size = 11;
    ControlRef text = nullptr;
    ASSERT_EQ(CreateStaticTextControl(nullptr, &bounds, CFSTR("発生箇所"), &style, &text), noErr);

    CFStringRef read = nullptr;
    Size size = -1;
    ASSERT_EQ(GetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag,
                             sizeof(CFStringRef), &read, &size),
              noErr);
    EXPECT_EQ(size, Size{sizeof(CFStringRef)});
    EXPECT_EQ(qvplat::String::toUTF8(read), "発生箇所");
    CFRelease(read);  // the data call hands over a reference of the caller's

    CFStringRef replacement = CFSTR("Replaced");
    ASSERT_EQ(SetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag,
                             sizeof(CFStringRef), &replacement),
              noErr);
    EXPECT_EQ(titleOf(text), "Replaced");
    EXPECT_EQ(
        SetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag, 1, &replacement),
        errDataSizeMismatch);

    ControlFontStyleRec kept{};
    ASSERT_EQ(GetControlData(text, kControlEntireControl, kControlFontStyleTag, sizeof kept, &kept,
                             nullptr),
              noErr);
    EXPECT_EQ(kept.size, 11);
    DisposeControl(text);
}

// A shown window to click in, gone before the fixture counts what was left.
class ControlInputTest : public ControlsTest {
protected:
    void SetUp() override { shown_ = std::make_unique<ShownWindow>(rect(100, 100, 400, 500)); }
    void TearDown() override {
        shown_.reset();
        ControlsTest::TearDown();
    }

    WindowRef window() const { return shown_->get(); }

    ControlRef pushButton(CFStringRef title, Rect bounds, UInt32 command) {
        ControlRef button = nullptr;
        EXPECT_EQ(CreatePushButtonControl(window(), &bounds, title, &button), noErr);
        SetControlCommandID(button, command);
        return button;
    }

    EventRecorder recorder_;
    CommandLog commands_;

private:
    RunningApplication application_;
    std::unique_ptr<ShownWindow> shown_;
};

TEST_F(ControlInputTest, AHitControlSendsItsCommandFromItselfUpToTheWindowAndApplication) {
    ControlRef button = pushButton(CFSTR("Save"), rect(20, 20, 40, 100), 'save');
    UInt32 read = 0;
    EXPECT_EQ(GetControlCommandID(button, &read), noErr);
    EXPECT_EQ(read, UInt32{'save'});
    commands_.watch(recorder_, HIObjectGetEventTarget(button), "button");
    commands_.watch(recorder_, GetWindowEventTarget(window()), "window");
    commands_.watch(recorder_, GetApplicationEventTarget(), "application");

    clickView(button);

    EXPECT_EQ(commands_.seen, (Sequence{"button save from Save", "window save from Save",
                                        "application save from Save"}));
}

TEST_F(ControlInputTest, OnlyTheHitControlSendsACommandAndOnlyWhenItHasOne) {
    // A group with a command of its own around a button without one: the button's hit passes
    // the group on its way to the window and must not send the group's command.
    ControlRef group = nullptr;
    Rect groupBounds = rect(10, 10, 200, 300);
    ASSERT_EQ(CreateStaticTextControl(window(), &groupBounds, CFSTR("Group"), nullptr, &group),
              noErr);
    SetControlCommandID(group, 'grup');
    ControlRef button = nullptr;
    Rect bounds = rect(10, 10, 30, 90);
    ASSERT_EQ(CreatePushButtonControl(nullptr, &bounds, CFSTR("Plain"), &button), noErr);
    ASSERT_EQ(HIViewAddSubview(group, button), noErr);
    commands_.watch(recorder_, GetApplicationEventTarget(), "application");

    clickView(button);

    EXPECT_TRUE(commands_.seen.empty()) << commands_.seen.front();
}

TEST_F(ControlInputTest, AReleaseOutsideThePushButtonSendsNothing) {
    ControlRef button = pushButton(CFSTR("Save"), rect(20, 20, 40, 100), 'save');
    commands_.watch(recorder_, GetApplicationEventTarget(), "application");
    Point inside = screenCenterOf(button);
    dragMouse(inside, Point{.v = static_cast<short>(inside.v + 60), .h = inside.h});
    EXPECT_TRUE(commands_.seen.empty());
    EXPECT_EQ(GetControlHilite(button), kControlNoPart);
}

TEST_F(ControlInputTest, PushButtonHighlightsWhileTheMouseIsInsideAndNotWhenDisabled) {
    ControlRef button = pushButton(CFSTR("Save"), rect(20, 20, 40, 100), 'save');
    const struct {
        const char* label;
        HIPoint where;
        bool enabled;
        ControlPartCode part;
    } cases[] = {
        {"inside", {5, 5}, true, kControlButtonPart},
        {"bottom-right corner", {79.5f, 19.5f}, true, kControlButtonPart},
        {"outside", {85, 5}, true, kControlNoPart},
        {"disabled", {5, 5}, false, kControlNoPart},
    };
    for (const auto& c : cases) {
        c.enabled ? EnableControl(button) : DisableControl(button);
        HIViewPartCode part = -1;
        EXPECT_EQ(HIViewGetPartHit(button, &c.where, &part), noErr) << c.label;
        EXPECT_EQ(part, c.part) << c.label;
    }
    EnableControl(button);

    std::vector<ControlPartCode> hilites;
    recorder_.install(HIObjectGetEventTarget(button), "hilite", eventtest::CallNext::No,
                      eventNotHandledErr, {{kEventClassControl, kEventControlHiliteChanged}},
                      [&hilites, button](EventHandlerCallRef, EventRef) {
                          hilites.push_back(GetControlHilite(button));
                      });
    Point inside = screenCenterOf(button);
    Point outside{.v = static_cast<short>(inside.v + 60), .h = inside.h};
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.mouseDown(inside);
    input.mouseDrag(outside);
    input.mouseDrag(inside);
    input.mouseUp(inside);
    playScript();
    EXPECT_EQ(hilites, (std::vector<ControlPartCode>{kControlButtonPart, kControlNoPart,
                                                     kControlButtonPart, kControlNoPart}));
}

TEST_F(ControlInputTest, AnAutoToggleCheckBoxFlipsWhenHitAndSendsItsCommand) {
    const struct {
        const char* label;
        Boolean autoToggle;
        SInt32 initial;
        SInt32 afterClick;
    } cases[] = {
        {"auto, unchecked", true, kControlCheckBoxUncheckedValue, kControlCheckBoxCheckedValue},
        {"auto, checked", true, kControlCheckBoxCheckedValue, kControlCheckBoxUncheckedValue},
        {"auto, mixed", true, kControlCheckBoxMixedValue, kControlCheckBoxCheckedValue},
        {"not auto", false, kControlCheckBoxUncheckedValue, kControlCheckBoxUncheckedValue},
    };
    commands_.watch(recorder_, GetApplicationEventTarget(), "application");
    SInt16 top = 20;
    for (const auto& c : cases) {
        ControlRef box = nullptr;
        Rect bounds = rect(top, 20, static_cast<SInt16>(top + 20), 200);
        top = static_cast<SInt16>(top + 30);
        ASSERT_EQ(
            CreateCheckBoxControl(window(), &bounds, CFSTR("Box"), c.initial, c.autoToggle, &box),
            noErr);
        SetControlCommandID(box, 'chek');
        EXPECT_EQ(GetControl32BitValue(box), c.initial) << c.label;
        commands_.seen.clear();
        clickView(box);
        EXPECT_EQ(GetControl32BitValue(box), c.afterClick) << c.label;
        EXPECT_EQ(commands_.seen, (Sequence{"application chek from Box"})) << c.label;
    }
}

Boolean markOf(ControlRef button, OSType tag) {
    Boolean on = 2;  // neither true nor false
    GetControlData(button, kControlEntireControl, tag, sizeof on, &on, nullptr);
    return on;
}

TEST_F(ControlInputTest, DefaultAndCancelButtonsAreMarkedAndPressedByReturnAndEscape) {
    ControlRef ok = pushButton(CFSTR("OK"), rect(200, 300, 220, 380), kHICommandOK);
    ControlRef cancel = pushButton(CFSTR("Cancel"), rect(200, 200, 220, 280), kHICommandCancel);
    ControlRef other = pushButton(CFSTR("Other"), rect(200, 20, 220, 100), kHICommandOther);
    ASSERT_EQ(SetWindowDefaultButton(window(), other), noErr);
    ASSERT_EQ(SetWindowDefaultButton(window(), ok), noErr);
    ASSERT_EQ(SetWindowCancelButton(window(), cancel), noErr);
    ControlRef read = nullptr;
    EXPECT_EQ(GetWindowDefaultButton(window(), &read), noErr);
    EXPECT_EQ(read, ok);
    EXPECT_EQ(GetWindowCancelButton(window(), &read), noErr);
    EXPECT_EQ(read, cancel);
    EXPECT_TRUE(markOf(ok, kControlPushButtonDefaultTag));
    EXPECT_FALSE(markOf(other, kControlPushButtonDefaultTag)) << "the role moved on";
    EXPECT_TRUE(markOf(cancel, kControlPushButtonCancelTag));

    commands_.watch(recorder_, GetWindowEventTarget(window()), "window");
    pressKey(qvplat::kReturnKey);
    pressKey(qvplat::kEscapeKey);
    EXPECT_EQ(commands_.seen, (Sequence{"window ok   from OK", "window not! from Cancel"}));

    ASSERT_EQ(SetWindowCancelButton(window(), nullptr), noErr);
    EXPECT_FALSE(markOf(cancel, kControlPushButtonCancelTag));
    commands_.seen.clear();
    pressKey(qvplat::kEscapeKey);
    EXPECT_TRUE(commands_.seen.empty()) << "no cancel button, nothing to press";
}

TEST_F(ControlInputTest, AViewThatGoesAwayGivesUpItsRole) {
    HIObjectRef plain = nullptr;
    ASSERT_EQ(HIObjectCreate(kHIViewClassID, nullptr, &plain), noErr);
    HIViewAddSubview(windowtest::contentViewOf(window()), static_cast<HIViewRef>(plain));
    for (ControlRef button : {pushButton(CFSTR("OK"), rect(200, 300, 220, 380), kHICommandOK),
                              static_cast<ControlRef>(plain)}) {
        ASSERT_EQ(SetWindowDefaultButton(window(), button), noErr);
        ASSERT_EQ(SetWindowCancelButton(window(), button), noErr);
        HIViewRemoveFromSuperview(button);
        DisposeControl(button);
        ControlRef read = button;
        EXPECT_EQ(GetWindowDefaultButton(window(), &read), noErr);
        EXPECT_EQ(read, nullptr);
        read = button;
        EXPECT_EQ(GetWindowCancelButton(window(), &read), noErr);
        EXPECT_EQ(read, nullptr);
        pressKey(qvplat::kReturnKey);  // must reach no freed button
    }
}

TEST_F(ControlsTest, RoleAndCommandCallsRefuseWhatIsNotThere) {
    ControlRef read = nullptr;
    UInt32 command = 0;
    EXPECT_EQ(SetControlCommandID(nullptr, 'abcd'), paramErr);
    EXPECT_EQ(GetControlCommandID(nullptr, &command), paramErr);
    EXPECT_EQ(SetWindowDefaultButton(nullptr, nullptr), errInvalidWindowRef);
    EXPECT_EQ(GetWindowCancelButton(nullptr, &read), errInvalidWindowRef);
    windowtest::OwnedWindow window;
    EXPECT_EQ(GetWindowDefaultButton(window, nullptr), paramErr);
    EXPECT_EQ(GetWindowDefaultButton(window, &read), noErr);
    EXPECT_EQ(read, nullptr) << "a new window has no default button";
}

}  // namespace
