// Windows made from a nib: the window's class, attributes, bounds and title, and its views
// with their values, under the content view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/HIToolbox/NibTestSupport.h"

namespace {

using nibtest::nib;
using nibtest::NibTest;
using nibtest::ScopedNib;
using nibtest::utf8;

// Disposes of the window at the end of the scope.
class ScopedWindow {
public:
    ScopedWindow() = default;
    ~ScopedWindow() {
        if (window_) DisposeWindow(window_);
    }
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;
    WindowRef* out() { return &window_; }
    operator WindowRef() const { return window_; }

private:
    WindowRef window_ = nullptr;
};

HIViewRef contentOf(WindowRef window) {
    HIViewRef content = nullptr;
    EXPECT_EQ(HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content), noErr);
    return content;
}

HIViewRef viewWithID(WindowRef window, OSType signature, SInt32 id) {
    HIViewRef view = nullptr;
    EXPECT_EQ(HIViewFindByID(HIViewGetRoot(window), HIViewID{signature, id}, &view), noErr)
        << "no view with ID " << id;
    return view;
}

std::string titleOf(HIViewRef view) {
    CFStringRef title = nullptr;
    if (CopyControlTitleAsCFString(view, &title) != noErr || !title) return "<none>";
    std::string text = utf8(title);
    CFRelease(title);
    return text;
}

// The IDs of a view's subviews, front first.
std::vector<SInt32> subviewIDs(HIViewRef view) {
    std::vector<SInt32> ids;
    for (HIViewRef sub = HIViewGetFirstSubview(view); sub; sub = HIViewGetNextView(sub)) {
        ControlID id{};
        GetControlID(sub, &id);
        ids.push_back(id.id);
    }
    return ids;
}

struct WindowCase {
    const char* label;
    const char* classAttribute;
    const char* attributesAttribute;
    WindowClass windowClass;
    WindowAttributes attributes;
};
using qvtest::PrintTo;

const WindowCase kWindows[] = {
    {"document window", "document", "closeBox fullZoom collapseBox resizable", kDocumentWindowClass,
     kWindowStandardDocumentAttributes},
    {"plain window, no attributes", "plain", "", kPlainWindowClass, kWindowNoAttributes},
    {"movable modal with compositing", "movableModal", "compositing standardHandler",
     kMovableModalWindowClass, kWindowCompositingAttribute | kWindowStandardHandlerAttribute},
    {"utility window", "utility", "standardFloating", kUtilityWindowClass,
     kWindowStandardFloatingAttributes},
};

class NibWindow : public NibTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(NibWindow, IsMadeHiddenWithTheNibsClassAttributesContentBoundsAndTitle) {
    const WindowCase& c = GetParam();
    ScopedNib opened(openNib(nib(std::string("<window name=\"W\" class=\"") + c.classAttribute +
                                 "\" attributes=\"" + c.attributesAttribute +
                                 "\" x=\"120\" y=\"80\" width=\"300\" height=\"200\" "
                                 "title=\"メモ \xEE\x98\xBE\"/>")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);
    WindowClass windowClass = 0xDEAD;
    WindowAttributes attributes = 0xDEAD;
    EXPECT_EQ(GetWindowClass(window, &windowClass), noErr);
    EXPECT_EQ(GetWindowAttributes(window, &attributes), noErr);
    EXPECT_EQ(windowClass, c.windowClass);
    EXPECT_EQ(attributes, c.attributes);
    Rect content{-1, -1, -1, -1};
    EXPECT_EQ(GetWindowBounds(window, kWindowContentRgn, &content), noErr);
    EXPECT_EQ(content.top, 80);
    EXPECT_EQ(content.left, 120);
    EXPECT_EQ(content.bottom, 280);
    EXPECT_EQ(content.right, 420);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &title), noErr);
    EXPECT_EQ(utf8(title), "メモ \xEE\x98\xBE") << "Japanese and pictograms are kept";
    CFRelease(title);
    EXPECT_FALSE(IsWindowVisible(window));
}

INSTANTIATE_TEST_SUITE_P(Classes, NibWindow, testing::ValuesIn(kWindows));

TEST_F(NibTest, ViewsGetTheNibsKindIDTitleValuesFrameCommandAndStates) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="400" height="300">
          <view kind="cbox" signature="Test" id="7" title="決定" minimum="-5" maximum="10"
                value="7" x="12.5" y="20" width="80" height="18" command="save"
                enabled="false"/>
          <view kind="tool" kindSignature="QVmm" signature="Test" id="8" visible="false"/>
        </window>)")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);

    HIViewRef box = viewWithID(window, 'Test', 7);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(HIViewGetSuperview(box), contentOf(window));
    ControlKind kind{0xDEAD, 0xDEAD};
    EXPECT_EQ(GetControlKind(box, &kind), noErr);
    EXPECT_EQ(kind.signature, static_cast<OSType>(kControlKindSignatureApple));
    EXPECT_EQ(kind.kind, static_cast<OSType>('cbox'));
    EXPECT_EQ(titleOf(box), "決定");
    EXPECT_EQ(GetControl32BitMinimum(box), -5);
    EXPECT_EQ(GetControl32BitMaximum(box), 10);
    EXPECT_EQ(GetControl32BitValue(box), 7) << "the value is set after the limits";
    HIRect frame{{-1, -1}, {-1, -1}};
    EXPECT_EQ(HIViewGetFrame(box, &frame), noErr);
    EXPECT_FLOAT_EQ(frame.origin.x, 12.5f);
    EXPECT_FLOAT_EQ(frame.origin.y, 20);
    EXPECT_FLOAT_EQ(frame.size.width, 80);
    EXPECT_FLOAT_EQ(frame.size.height, 18);
    UInt32 command = 0xDEAD;
    EXPECT_EQ(GetControlCommandID(box, &command), noErr);
    EXPECT_EQ(command, static_cast<UInt32>('save'));
    EXPECT_FALSE(IsControlEnabled(box));
    EXPECT_TRUE(HIViewIsLatentlyVisible(box));

    HIViewRef custom = viewWithID(window, 'Test', 8);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(GetControlKind(custom, &kind), noErr);
    EXPECT_EQ(kind.signature, static_cast<OSType>('QVmm'));
    EXPECT_EQ(kind.kind, static_cast<OSType>('tool'));
    EXPECT_FALSE(HIViewIsLatentlyVisible(custom));
    EXPECT_TRUE(IsControlEnabled(custom));
}

TEST_F(NibTest, AViewThatSaysNothingIsAVisiblePlainViewWithoutIDOrTitle) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="100" height="100"><view/></window>)")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);
    HIViewRef view = HIViewGetFirstSubview(contentOf(window));
    ASSERT_NE(view, nullptr);
    ControlKind kind{};
    GetControlKind(view, &kind);
    EXPECT_EQ(kind.kind, static_cast<OSType>(kControlKindHIView));
    ControlID id{'XXXX', -1};
    GetControlID(view, &id);
    EXPECT_EQ(id.signature, 0u);
    EXPECT_EQ(id.id, 0);
    EXPECT_TRUE(HIViewIsLatentlyVisible(view));
    EXPECT_TRUE(IsControlEnabled(view));
    UInt32 command = 0xDEAD;
    GetControlCommandID(view, &command);
    EXPECT_EQ(command, 0u);
}

TEST_F(NibTest, ViewsNestAndEachComesInFrontOfTheOnesBeforeIt) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="200" height="200">
          <view signature="Tree" id="1"/>
          <view signature="Tree" id="2" x="10" y="10" width="100" height="100">
            <view signature="Tree" id="21"/>
            <view signature="Tree" id="22"><view signature="Tree" id="221"/></view>
          </view>
          <view signature="Tree" id="3"/>
        </window>)")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);
    EXPECT_EQ(subviewIDs(contentOf(window)), (std::vector<SInt32>{3, 2, 1}));
    EXPECT_EQ(subviewIDs(viewWithID(window, 'Tree', 2)), (std::vector<SInt32>{22, 21}));
    HIViewRef deepest = viewWithID(window, 'Tree', 221);
    EXPECT_EQ(HIViewGetSuperview(deepest), viewWithID(window, 'Tree', 22));
    EXPECT_EQ(HIViewGetWindow(deepest), static_cast<WindowRef>(window));
}

TEST_F(NibTest, StandardKindsAreMadeAsTheirStandardControls) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="200" height="200">
          <view kind="push" signature="Kind" id="1"/>
          <view kind="stxt" signature="Kind" id="2"/>
        </window>)")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);
    EXPECT_TRUE(HIObjectIsOfClass(viewWithID(window, 'Kind', 1), qvplat::pushButtonClassID()));
    EXPECT_TRUE(HIObjectIsOfClass(viewWithID(window, 'Kind', 2), qvplat::staticTextClassID()));
}

TEST_F(NibTest, ControlKindsAreMadeWithWhatTheNibSaysOfThem) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="300" height="300">
          <view kind="eutx" signature="Kind" id="1" text="電話" singleLine="true"/>
          <view kind="etxt" signature="Kind" id="2" password="true" text="secret"/>
          <view kind="cbbx" signature="Kind" id="3" text="10">
            <entry text="10"/><entry text="20"/>
          </view>
          <view kind="popb" signature="Kind" id="4" value="2">
            <menu id="300"><item text="One"/><item text="Two"/><item text="Three"/></menu>
          </view>
          <view kind="sbar" signature="Kind" id="5" maximum="100" value="40" viewSize="25"
                live="true" width="16" height="200"/>
          <view kind="larr" signature="Kind" id="6" maximum="9" increment="3"/>
          <view kind="rgrp" signature="Kind" id="7" value="2">
            <view kind="rdbt" signature="Kind" id="71"/>
            <view kind="rdbt" signature="Kind" id="72"/>
          </view>
          <view kind="grpb" signature="Kind" id="8" title="Box"/>
          <view kind="well" signature="Kind" id="9"/>
          <view kind="upan" signature="Kind" id="10"/>
        </window>)")));
    ScopedWindow window;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), window.out()), noErr);
    auto dataOf = [&](SInt32 id, OSType tag, auto& value) {
        return GetControlData(viewWithID(window, 'Kind', id), 0, tag, sizeof value, &value,
                              nullptr);
    };
    CFStringRef text = nullptr;
    Boolean singleLine = false;
    ASSERT_EQ(dataOf(1, kControlEditTextCFStringTag, text), noErr);
    EXPECT_EQ(utf8(text), "電話");
    CFRelease(text);
    dataOf(1, kControlEditTextSingleLineTag, singleLine);
    EXPECT_TRUE(singleLine);
    ASSERT_EQ(dataOf(2, kControlEditTextPasswordCFStringTag, text), noErr) << "a password field";
    EXPECT_EQ(utf8(text), "secret");
    CFRelease(text);
    EXPECT_EQ(HIComboBoxGetItemCount(viewWithID(window, 'Kind', 3)), 2u);
    MenuRef menu = nullptr;
    dataOf(4, kControlPopupButtonMenuRefTag, menu);
    EXPECT_EQ(CountMenuItems(menu), 3);
    EXPECT_EQ(GetMenuRetainCount(menu), 1u) << "the button holds the only reference";
    EXPECT_EQ(GetControl32BitValue(viewWithID(window, 'Kind', 4)), 2);
    EXPECT_EQ(GetControl32BitMaximum(viewWithID(window, 'Kind', 4)), 3);
    EXPECT_EQ(GetControlViewSize(viewWithID(window, 'Kind', 5)), 25);
    EXPECT_EQ(GetControl32BitValue(viewWithID(window, 'Kind', 5)), 40);
    SInt32 increment = 0;
    dataOf(6, kControlLittleArrowsIncrementValueTag, increment);
    EXPECT_EQ(increment, 3);
    EXPECT_EQ(GetControl32BitValue(viewWithID(window, 'Kind', 72)), 1) << "the group's choice";
    EXPECT_EQ(GetControl32BitValue(viewWithID(window, 'Kind', 71)), 0);
    const struct {
        SInt32 id;
        CFStringRef classID;
    } classes[] = {
        {3, kHIComboBoxClassID}, {7, qvplat::radioGroupClassID()}, {9, qvplat::imageWellClassID()}};
    for (const auto& c : classes) {
        EXPECT_TRUE(HIObjectIsOfClass(viewWithID(window, 'Kind', c.id), c.classID)) << c.id;
    }
    EXPECT_EQ(titleOf(viewWithID(window, 'Kind', 8)), "Box");
}

TEST_F(NibTest, AViewTakenOutOfANibWindowOutlivesTheWindow) {
    ScopedNib opened(openNib(nib(R"(
        <window name="ToolView" x="0" y="40" width="200" height="200">
          <view signature="Memo" id="100" title="kept"><view title="inner"/></view>
        </window>)")));
    WindowRef window = nullptr;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("ToolView"), &window), noErr);
    HIViewRef view = viewWithID(window, 'Memo', 100);
    ASSERT_EQ(HIViewRemoveFromSuperview(view), noErr);
    DisposeWindow(window);
    EXPECT_EQ(titleOf(view), "kept");
    EXPECT_EQ(titleOf(HIViewGetFirstSubview(view)), "inner");
    EXPECT_EQ(HIViewGetWindow(view), nullptr);
    CFRelease(view);
}

TEST_F(NibTest, EachWindowFromTheNibIsANewOne) {
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="0" y="40" width="100" height="100"><view id="1"/></window>)")));
    ScopedWindow first, second;
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), first.out()), noErr);
    ASSERT_EQ(CreateWindowFromNib(opened, CFSTR("W"), second.out()), noErr);
    EXPECT_NE(static_cast<WindowRef>(first), static_cast<WindowRef>(second));
    EXPECT_NE(HIViewGetFirstSubview(contentOf(first)), HIViewGetFirstSubview(contentOf(second)));
}

TEST_F(NibTest, AWindowTheWindowCallsRefuseGivesTheirStatusAndNoWindow) {
    ScopedNib opened(openNib(nib(R"(
        <window name="Empty" x="0" y="40" width="0" height="100"><view/></window>)")));
    auto* const sentinel = reinterpret_cast<WindowRef>(0x5EED);
    WindowRef window = sentinel;
    EXPECT_EQ(CreateWindowFromNib(opened, CFSTR("Empty"), &window), paramErr)
        << "a window with no content area";
    EXPECT_EQ(window, sentinel);
    EXPECT_EQ(GetWindowList(), nullptr) << "no window is left on the screen";
}

}  // namespace
