// The search-field toolbar item in a shown toolbar: a search accepted with Return reaches the
// window as the program's event, with the search kind chosen in its menu; cancelling empties
// it; its label is greyed but in the label-only mode; choosing the item, or asking for it,
// puts the focus in the field, showing the toolbar and widening the window as needed.

#include <gtest/gtest.h>

#include <optional>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Toolbar/QV_PushButtonToolbarItem.h"
#include "QV_Lib/Toolbar/QV_SearchFieldToolbarItem.h"
#include "QV_Lib/Windows/QV_WindowViews.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/QV_Lib/Toolbar/ToolbarTestSupport.h"

namespace {

using edittexttest::selectionOf;
using edittexttest::textOf;
using inputtest::point;
using qvtoolbartest::ListDelegate;
using qvtoolbartest::ToolbarWindow;
using qvtoolbartest::utf8;

constexpr EventTypeSpec kSearchEntered{kEventClassSearchField, kQVEventSearchTextEntered};

struct Search {
    std::string text;
    std::optional<HICommand> kind;
};

class QVSearchFieldToolbarItem : public qvtoolbartest::PreferencesOpened,
                                 public inputtest::InputTest {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateNewMenu(1, 0, &menu), noErr);
        AppendMenuItemTextWithCFString(menu, CFSTR("All"), 0, 'alls', nullptr);
        AppendMenuItemTextWithCFString(menu, CFSTR("Titles"), 0, 'tits', nullptr);
    }
    void TearDown() override {
        shown.reset();
        ReleaseMenu(menu);
        inputtest::InputTest::TearDown();
    }

    // A toolbar of `buttons` push-button items (88 wide each) and then the search item, which
    // has the menu when `withMenu` is true.
    void show(int buttons, bool withMenu) {
        std::vector<std::string> defaults;
        for (int i = 0; i < buttons; ++i) defaults.push_back("test.push");
        defaults.push_back("test.search");
        auto delegate = std::make_unique<ListDelegate>(
            defaults, std::vector<std::string>{}, [=, this](const std::string& identifier) {
                if (identifier == "test.push") {
                    return CreatePushButtonToolbarItem(CFSTR("test.push"), CFSTR("Push"), nullptr,
                                                       0);
                }
                return CreateSearchFieldToolbarItem(
                    CFSTR("test.search"), kHIToolbarItemAllowDuplicates, CFSTR("Search"),
                    CFSTR("Find in the notes"), kHISearchFieldAttributesCancel,
                    withMenu ? menu : nullptr, 1, CFSTR("Anything"));
            });
        shown = std::make_unique<ToolbarWindow>(std::move(delegate), 0);
        GetWindowToolbar(shown->window(), &toolbar);
        field = QV_GetSearchField(shown->window());
        ASSERT_NE(field, nullptr);
        recorder.install(GetWindowEventTarget(shown->window()), "search", eventtest::CallNext::No,
                         noErr, {kSearchEntered}, [this](EventHandlerCallRef, EventRef event) {
                             CFStringRef text = nullptr;
                             GetEventParameter(event, kEventParamDirectObject, typeCFStringRef,
                                               nullptr, sizeof text, nullptr, &text);
                             HICommand kind{};
                             Search seen{.text = utf8(text), .kind = std::nullopt};
                             if (GetEventParameter(event, kQVSearchCommandParam, typeHICommand,
                                                   nullptr, sizeof kind, nullptr, &kind) == noErr) {
                                 seen.kind = kind;
                             }
                             searches.push_back(seen);
                         });
    }

    HIToolbarItemRef searchItem() const {
        CFIndex last = static_cast<CFIndex>(qvtoolbartest::identifiersOf(toolbar).size()) - 1;
        return qvtoolbartest::itemAt(toolbar, last);
    }
    bool labelDisabled() const {
        OptionBits attributes = 0;
        HIToolbarItemGetAttributes(searchItem(), &attributes);
        return attributes & kHIToolbarItemLabelDisabled;
    }
    CGFloat fieldWidth() const {
        HIRect frame{};
        HIViewGetFrame(field, &frame);
        return frame.size.width;
    }
    Point glyph() const {
        const Point center = screenCenterOf(field);
        return point(center.h - static_cast<int>(fieldWidth() / 2) + 5, center.v);
    }
    Point cancelButton() const {
        const Point center = screenCenterOf(field);
        return point(center.h + static_cast<int>(fieldWidth() / 2) - 5, center.v);
    }
    std::string descriptiveText() const {
        CFStringRef text = nullptr;
        HISearchFieldCopyDescriptiveText(field, &text);
        std::string kept = utf8(text);
        if (text) CFRelease(text);
        return kept;
    }

    MenuRef menu = nullptr;
    std::unique_ptr<ToolbarWindow> shown;
    HIToolbarRef toolbar = nullptr;
    HIViewRef field = nullptr;
    eventtest::EventRecorder recorder;
    std::vector<Search> searches;
};

TEST_F(QVSearchFieldToolbarItem, ASearchAcceptedWithReturnReachesTheWindowWithItsText) {
    show(0, false);
    clickView(field);
    typeKeys(u"lunch");
    pressKey(qvplat::kReturnKey);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].text, "lunch");
    EXPECT_FALSE(searches[0].kind) << "no search kind without a menu";
    EXPECT_EQ(textOf(field), "lunch") << "Return is not text";
    EXPECT_EQ(descriptiveText(), "Anything");

    ControlKeyFilterUPP filter = nullptr;
    ASSERT_EQ(GetControlData(field, kControlEditTextPart, kControlEditTextKeyFilterTag,
                             sizeof filter, &filter, nullptr),
              noErr);
    for (SInt16 code : {SInt16{13}, SInt16{'a'}}) {
        SInt16 keyCode = 0, charCode = code;
        EventModifiers modifiers = 0;
        EXPECT_EQ(filter(field, &keyCode, &charCode, &modifiers),
                  code == 13 ? kControlKeyFilterBlockKey : kControlKeyFilterPassKey)
            << "character " << code;
    }
    clickAt(cancelButton());
    EXPECT_EQ(textOf(field), "") << "the cancel button empties the field";
}

TEST_F(QVSearchFieldToolbarItem, TheChosenSearchKindIsCheckedShownAndSentWithTheSearch) {
    show(0, true);
    CharParameter mark = 0;
    GetItemMark(menu, 1, &mark);
    EXPECT_EQ(mark, kCheckCharCode) << "the first kind is checked when the field is made";
    EXPECT_EQ(descriptiveText(), "All");
    qvplat::ScriptedInput::the().click(glyph());
    qvplat::ScriptedInput::the().click(point(glyph().h + 20, glyph().v + 10 + 9 + 19));
    playScript();
    GetItemMark(menu, 1, &mark);
    EXPECT_EQ(mark, 0);
    GetItemMark(menu, 2, &mark);
    EXPECT_EQ(mark, kCheckCharCode);
    EXPECT_EQ(descriptiveText(), "Titles");
    clickView(field);
    typeKeys(u"tea");
    pressKey(qvplat::kReturnKey);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].text, "tea");
    ASSERT_TRUE(searches[0].kind);
    EXPECT_EQ(searches[0].kind->commandID, UInt32{'tits'});
    EXPECT_EQ(searches[0].kind->menu.menuRef, menu);
    EXPECT_EQ(searches[0].kind->menu.menuItemIndex, 2);
}

TEST_F(QVSearchFieldToolbarItem, TheFieldGrowsTo180WideAndItsLabelIsGreyedButInLabelOnlyMode) {
    show(0, false);
    EXPECT_EQ(fieldWidth(), 180) << "stretched to its largest width in a wide toolbar";
    HIRect frame{};
    HIViewGetFrame(field, &frame);
    EXPECT_EQ(frame.size.height, 20);
    EXPECT_TRUE(labelDisabled());
    HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeLabelOnly);
    EXPECT_FALSE(labelDisabled());
    HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeIconOnly);
    EXPECT_TRUE(labelDisabled());

    HIToolbarItemRef plain = nullptr;
    ASSERT_EQ(HIToolbarItemCreate(CFSTR("test.plain"), 0, &plain), noErr);
    EXPECT_EQ(UpdateLabelDisable(plain), noErr);
    OptionBits attributes = 0;
    HIToolbarItemGetAttributes(plain, &attributes);
    EXPECT_EQ(attributes, OptionBits{0}) << "not a search-field item: unchanged";
    CFRelease(plain);
    EXPECT_EQ(UpdateLabelDisable(nullptr), -1);
    HIToolbarItemRef loose = CreateSearchFieldToolbarItem(CFSTR("test.loose"), 0, nullptr, nullptr,
                                                          0, nullptr, 0, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(UpdateLabelDisable(loose), -2) << "in no toolbar";
    CFRelease(loose);
}

TEST_F(QVSearchFieldToolbarItem, ChoosingTheItemInLabelOnlyModeFocusesTheFieldWithIcons) {
    show(0, false);
    edittexttest::setText(field, "old");
    HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeLabelOnly);
    clickView(qvtoolbartest::itemViewsOf(shown->window())[0]);
    HIToolbarDisplayMode mode = 0;
    HIToolbarGetDisplayMode(toolbar, &mode);
    EXPECT_EQ(mode, kHIToolbarDisplayModeIconAndLabel);
    ControlRef focus = nullptr;
    GetKeyboardFocus(shown->window(), &focus);
    EXPECT_EQ(focus, field);
    EXPECT_EQ(selectionOf(field).selEnd - selectionOf(field).selStart, 3) << "its text selected";
    EXPECT_EQ(shown->commands, std::vector<UInt32>{kQVSearchFieldItemCommand});
}

TEST_F(QVSearchFieldToolbarItem, FocusingShowsAHiddenToolbarAndWidensTheWindowUntilTheFieldShows) {
    show(4, false);
    ShowHideWindowToolbar(shown->window(), false, false);
    EXPECT_FALSE(HIViewIsVisible(field));
    ASSERT_EQ(QV_FocusIntoTheSearchField(shown->window()), noErr);
    EXPECT_TRUE(IsWindowToolbarVisible(shown->window()));
    EXPECT_TRUE(HIViewIsVisible(field));
    Rect content{};
    GetWindowBounds(shown->window(), kWindowContentRgn, &content);
    // Four buttons and the field need 440 points and the toolbar's insets 8 more: at 440 wide
    // the field still overflows, at 460 it fits.
    EXPECT_EQ(content.right - content.left, 460);
    ControlRef focus = nullptr;
    GetKeyboardFocus(shown->window(), &focus);
    EXPECT_EQ(focus, field);
    EXPECT_EQ(QV_FocusIntoTheSearchField(nullptr), errInvalidWindowRef);
}

}  // namespace
