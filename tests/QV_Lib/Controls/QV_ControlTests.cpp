// QV_Control: what it holds and lets go, finding a control by ID, the errors of an empty
// wrapper and of refused calls, and the forwarding of data, properties, titles and states.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "QV_Lib/Controls/QV_Control.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "Support/ShiftJISText.h"

namespace {

using windowtest::OwnedWindow;
using windowtest::rect;

class QV_ControlTest : public viewtest::ViewsTest {
protected:
    ControlRef makeButton(WindowRef window, SInt32 idNumber = 0) {
        ControlRef button = nullptr;
        Rect bounds = rect(10, 10, 30, 90);
        EXPECT_EQ(CreatePushButtonControl(window, &bounds, CFSTR("OK"), &button), noErr);
        const ControlID id{'test', idNumber};
        SetControlID(button, &id);
        return button;
    }
};

// The code of the QV_Error that `action` throws, 0 when it throws none.
int thrownCode(const std::function<void()>& action, std::string* file = nullptr) {
    try {
        action();
    } catch (const QV_Error& error) {
        if (file) *file = error.mFile;
        return error.mErrorCode;
    }
    return 0;
}

TEST_F(QV_ControlTest, AnEmptyWrapperThrowsForEveryOperationThatNeedsAControl) {
    QV_Control empty;
    std::string text;
    Rect bounds{};
    char buffer[4];
    const struct {
        const char* label;
        std::function<void()> action;
    } cases[] = {
        {"SetDefaultButton", [&] { empty.SetDefaultButton(true); }},
        {"SetCancelButton", [&] { empty.SetCancelButton(true); }},
        {"Activate", [&] { empty.Activate(true); }},
        {"IsActive", [&] { empty.IsActive(); }},
        {"Enable", [&] { empty.Enable(true); }},
        {"IsEnable", [&] { empty.IsEnable(); }},
        {"SetVisibility", [&] { empty.SetVisibility(true, true); }},
        {"IsVisible", [&] { empty.IsVisible(); }},
        {"SetData", [&] { empty.SetData(0, 'test', 1, "x"); }},
        {"GetData", [&] { empty.GetData(0, 'test', 4, buffer, nullptr); }},
        {"SetProperty", [&] { empty.SetProperty('QVTX', 'test', 1, "x"); }},
        {"GetProperty", [&] { empty.GetProperty('QVTX', 'test', 4, buffer, nullptr); }},
        {"SetItemText", [&] { empty.SetItemText(nullptr); }},
        {"GetItemText", [&] { empty.GetItemText(text); }},
        {"SetFontSize", [&] { empty.SetFontSize(10); }},
        {"SetTitle", [&] { empty.SetTitle("x"); }},
        {"GetTitle", [&] { empty.GetTitle(text); }},
        {"SetBounds", [&] { empty.SetBounds(&bounds); }},
        {"GetBounds", [&] { empty.GetBounds(&bounds); }},
        {"SetMaximum", [&] { empty.SetMaximum(3); }},
        {"GetValue", [&] { empty.GetValue(); }},
    };
    for (const auto& c : cases) {
        std::string file;
        EXPECT_EQ(thrownCode(c.action, &file), kQVControlMissingErr) << c.label;
        EXPECT_EQ(file, "QV_Lib/Controls/QV_Control") << c.label;
    }
    viewtest::OwnedView parent;
    EXPECT_EQ(thrownCode([&] {
                  empty.GetControl(parent, ControlID{'none', 1});
              }),
              0)
        << "finding is a holding operation";
}

TEST_F(QV_ControlTest, ReplacingTheLastReferenceDisposesOfTheControlOneTheWindowHoldsIsReleased) {
    OwnedWindow window;
    ControlRef inWindow = makeButton(window);
    ControlRef loose = makeButton(nullptr);
    ASSERT_EQ(CFGetRetainCount(loose), 1);
    {
        QV_Control wrapper(inWindow);
        EXPECT_EQ(CFGetRetainCount(inWindow), 2) << "the wrapper retains what it takes";
        wrapper.SetControlRef(nullptr);
        EXPECT_EQ(CFGetRetainCount(inWindow), 1) << "the window's reference stays";
        EXPECT_EQ(HIViewGetWindow(inWindow), window.get());

        wrapper.SetControlRef(loose);
        CFRelease(loose);  // the wrapper now holds the only reference
        wrapper.SetControlRef(loose);
        EXPECT_TRUE(IsValidControlHandle(loose)) << "holding it again keeps it";
        wrapper.SetControlRef(inWindow);
        EXPECT_FALSE(IsValidControlHandle(loose)) << "the last reference was disposed of";
    }
    EXPECT_TRUE(IsValidControlHandle(inWindow));
    EXPECT_EQ(CFGetRetainCount(inWindow), 1) << "destroying a stack wrapper only releases";
}

TEST_F(QV_ControlTest, AWrapperOutlivingItsControlLetsNothingGo) {
    auto window = std::make_unique<OwnedWindow>();
    ControlRef button = makeButton(*window);
    QV_Control wrapper(button);
    CFRelease(button);  // drops the wrapper's retain behind its back
    window.reset();     // the window takes the button with it
    EXPECT_FALSE(IsValidControlHandle(button));
}  // the wrapper's destructor must not touch the freed control

TEST_F(QV_ControlTest, GetControlHoldsTheViewWithTheIDAndLeavesTheWrapperAsItWasOtherwise) {
    OwnedWindow window;
    ControlRef first = makeButton(window, 1);
    ControlRef second = makeButton(window, 2);
    HIViewRef content = windowtest::contentViewOf(window);
    QV_Control wrapper;
    EXPECT_TRUE(wrapper.GetControl(content, ControlID{'test', 2}));
    EXPECT_EQ(wrapper.GetControlRef(), second);
    EXPECT_FALSE(wrapper.GetControl(content, ControlID{'test', 9}));
    EXPECT_EQ(wrapper.GetControlRef(), second) << "unchanged when nothing has the ID";
    EXPECT_TRUE(wrapper.GetControl(content, ControlID{'test', 1}));
    EXPECT_EQ(wrapper.GetControlRef(), first);
    EXPECT_EQ(CFGetRetainCount(second), 1) << "the control it let go was released";
}

TEST_F(QV_ControlTest, RefusedDataAndPropertiesThrowAMissingPropertyAnswersTrue) {
    OwnedWindow window;
    QV_Control wrapper(makeButton(window));
    char buffer[8];
    EXPECT_EQ(thrownCode([&] { wrapper.GetData(0, 'none', sizeof buffer, buffer, nullptr); }),
              kQVControlDataErr);
    EXPECT_EQ(thrownCode([&] { wrapper.SetProperty(0, 'test', 1, "x"); }), kQVControlDataErr)
        << "creator 0 is the platform's own";

    wrapper.SetProperty('QVTX', 'MXLN', 4, "\0\0\0\7");
    unsigned long actual = 0;
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_FALSE(wrapper.GetProperty('QVTX', 'MXLN', sizeof buffer, buffer, &actual));
    EXPECT_EQ(actual, 4u);
    EXPECT_EQ(buffer[3], 7);
    actual = 99;
    EXPECT_TRUE(wrapper.GetProperty('QVTX', 'none', sizeof buffer, buffer, &actual));
    EXPECT_EQ(actual, 99u) << "nothing was read";
}

TEST_F(QV_ControlTest, DefaultAndCancelMarksAreThePushButtonsDataReadForAnyPart) {
    OwnedWindow window;
    QV_Control wrapper(makeButton(window));
    EXPECT_EQ(wrapper.SetDefaultButton(true), noErr);
    EXPECT_EQ(wrapper.SetCancelButton(false), noErr);
    for (ControlPartCode part :
         {ControlPartCode{kControlEntireControl}, ControlPartCode{kControlButtonPart}}) {
        Boolean isDefault = false, isCancel = true;
        GetControlData(wrapper.GetControlRef(), part, kControlPushButtonDefaultTag,
                       sizeof isDefault, &isDefault, nullptr);
        GetControlData(wrapper.GetControlRef(), part, kControlPushButtonCancelTag, sizeof isCancel,
                       &isCancel, nullptr);
        EXPECT_TRUE(isDefault) << "part " << part;
        EXPECT_FALSE(isCancel) << "part " << part;
    }
}

TEST_F(QV_ControlTest, ItemTextIsTheEditTextsBytesReadUpTo1024BetweenCharacters) {
    OwnedWindow window;
    ControlRef field = edittexttest::makeField(window, rect(10, 10, 30, 200));
    QV_Control wrapper(field);
    const struct {
        const char* label;
        std::string text;
        std::string read;
    } cases[] = {
        {"1100 bytes", std::string(1100, 'a'), std::string(1024, 'a')},
        {"a kanji across byte 1024", std::string(1023, 'a') + sjis("漢"), std::string(1023, 'a')},
        {"Japanese that fits", sjis("電話番号"), sjis("電話番号")},
    };
    for (const auto& c : cases) {
        wrapper.SetItemText(c.text.c_str());
        std::string read;
        wrapper.GetItemText(read);
        EXPECT_EQ(read.size(), c.read.size()) << c.label;
        EXPECT_EQ(read, c.read) << c.label;
    }
    wrapper.SetItemText(nullptr);
    EXPECT_EQ(hex(edittexttest::textOf(field)), hex(sjis("電話番号")))
        << "a null text changes nothing";
}

TEST_F(QV_ControlTest, TitlesAreCutTo255BytesBetweenCharacters) {
    OwnedWindow window;
    QV_Control wrapper(makeButton(window));
    const struct {
        const char* label;
        std::string title;
        std::string expected;
    } cases[] = {
        {"300 ASCII bytes", std::string(300, 'a'), std::string(255, 'a')},
        {"a kanji across byte 255", std::string(254, 'a') + sjis("漢"), std::string(254, 'a')},
        {"Japanese that fits", sjis("設定の名前"), sjis("設定の名前")},
    };
    for (const auto& c : cases) {
        wrapper.SetTitle(c.title.c_str());
        std::string title;
        wrapper.GetTitle(title);
        EXPECT_EQ(hex(title), hex(c.expected)) << c.label;
    }
}

TEST_F(QV_ControlTest, StatesBoundsValuesAndTheFontGoToThePlatform) {
    OwnedWindow window;
    QV_Control wrapper(makeButton(window));
    EXPECT_EQ(wrapper.Enable(false), noErr);
    EXPECT_FALSE(wrapper.IsEnable());
    EXPECT_EQ(wrapper.Activate(false), noErr);
    EXPECT_FALSE(wrapper.IsActive());
    EXPECT_EQ(wrapper.SetVisibility(false, true), noErr);
    EXPECT_FALSE(wrapper.IsVisible());

    Rect bounds = rect(40, 50, 60, 170), read{};
    wrapper.SetBounds(&bounds);
    wrapper.GetBounds(&read);
    EXPECT_EQ(read, bounds);

    wrapper.SetMaximum(5);
    SetControl32BitValue(wrapper.GetControlRef(), 9);
    EXPECT_EQ(wrapper.GetValue(), 5) << "the value is kept within the new maximum";

    EXPECT_EQ(wrapper.SetFontSize(24), noErr);
    ControlFontStyleRec style{};
    ASSERT_EQ(GetControlData(wrapper.GetControlRef(), kControlEntireControl, kControlFontStyleTag,
                             sizeof style, &style, nullptr),
              noErr);
    EXPECT_EQ(style.flags, kControlUseFontMask) << "the font alone, not the size";
    EXPECT_EQ(style.font, kControlFontSmallSystemFont);
}

}  // namespace
