// A search field under a person's hands: Return and Enter accept its text instead of going
// into it, the cancel button empties it, the glyph pops up the search menu (or says it was
// clicked), and taking the focus selects its text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Menus.h"
#include "Platform/HIToolbox/View.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"

namespace {

using edittexttest::selectionOf;
using edittexttest::textOf;
using eventtest::CallNext;
using inputtest::point;
using inputtest::Sequence;

constexpr EventTypeSpec kAccepted{kEventClassTextField, kEventTextAccepted};
constexpr EventTypeSpec kCancelClicked{kEventClassSearchField, kEventSearchFieldCancelClicked};
constexpr EventTypeSpec kSearchClicked{kEventClassSearchField, kEventSearchFieldSearchClicked};

class SearchFieldInputTest : public inputtest::InputTest {
protected:
    // A field of 160 by 22 at (20, 20) of the content, with the cancel attribute.
    void make(MenuRef menu) {
        const HIRect bounds{{20, 20}, {160, 22}};
        ASSERT_EQ(HISearchFieldCreate(&bounds, kHISearchFieldAttributesCancel, menu,
                                      CFSTR("Search"), &field),
                  noErr);
        HIViewAddSubview(window->content(), field);
        HIViewSetVisible(field, true);
        recorder.install(GetControlEventTarget(field), "accepted", CallNext::Yes,
                         eventNotHandledErr, {kAccepted},
                         [this](EventHandlerCallRef, EventRef event) {
                             ControlRef about = nullptr;
                             GetEventParameter(event, kEventParamDirectObject, typeControlRef,
                                               nullptr, sizeof about, nullptr, &about);
                             acceptedText = about == field ? textOf(field) : "(another control)";
                         });
        recorder.install(GetControlEventTarget(field), "cancel", CallNext::Yes, eventNotHandledErr,
                         {kCancelClicked});
        recorder.install(GetControlEventTarget(field), "search", CallNext::Yes, eventNotHandledErr,
                         {kSearchClicked});
        const Point center = screenCenterOf(field);
        glyph = point(center.h - 75, center.v);
        cancel = point(center.h + 75, center.v);
    }
    void TearDown() override {
        window.reset();
        inputtest::InputTest::TearDown();
    }

    std::unique_ptr<inputtest::ShownWindow> window = std::make_unique<inputtest::ShownWindow>();
    HIViewRef field = nullptr;
    eventtest::EventRecorder recorder;
    std::string acceptedText;
    Point glyph{};
    Point cancel{};
};

TEST_F(SearchFieldInputTest, ReturnAndEnterAcceptTheTextWithoutGoingIntoIt) {
    make(nullptr);
    clickView(field);
    typeKeys(u"abc");
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(recorder.sequence(), (Sequence{"accepted"}));
    EXPECT_EQ(acceptedText, "abc");
    typeKeys(u"d");
    pressKey(qvplat::kEnterKey);
    EXPECT_EQ(recorder.sequence(), (Sequence{"accepted", "accepted"}));
    EXPECT_EQ(textOf(field), "abcd");
}

TEST_F(SearchFieldInputTest, TheCancelButtonEmptiesTheFieldOnlyWhileItHoldsText) {
    make(nullptr);
    clickAt(cancel);
    EXPECT_EQ(recorder.sequence(), (Sequence{})) << "no cancel button in an empty field";
    typeKeys(u"abc");
    clickAt(cancel);
    EXPECT_EQ(recorder.sequence(), (Sequence{"cancel"}));
    EXPECT_EQ(textOf(field), "");
    OptionBits attributes = 0;
    ASSERT_EQ(HISearchFieldGetAttributes(field, &attributes), noErr);
    EXPECT_EQ(attributes, OptionBits{kHISearchFieldAttributesCancel});
}

TEST_F(SearchFieldInputTest, TheCancelButtonLooksPressedWhileHeldAndCancelsOnAReleaseOverIt) {
    make(nullptr);
    clickView(field);
    typeKeys(u"abc");
    const HIPoint origin = field->toRoot(HIPoint{-4, -4});
    auto fieldPart = [&](cairo_surface_t* image) {
        return drawingtest::cropped(image, static_cast<int>(origin.x), static_cast<int>(origin.y),
                                    168, 30);
    };
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.mouseDown(cancel);
    input.mouseDrag(point(cancel.h, cancel.v + 40));
    input.mouseUp(point(cancel.h, cancel.v + 40));
    playScript();
    EXPECT_EQ(recorder.sequence(), (Sequence{})) << "released off the button";
    EXPECT_EQ(textOf(field), "abc");
    // The steps come a step's interval after the last one: the press at 50 ms, the release at
    // 100 ms.
    input.click(cancel);
    drawingtest::OwnedImage held(drawingtest::imageDuringScript(window->get(), 0.075));
    ASSERT_NE(held.get(), nullptr);
    drawingtest::OwnedImage part(fieldPart(held.get()));
    EXPECT_TRUE(drawingtest::matchesReference(part.get(), "search-field-cancel-pressed"));
    EXPECT_EQ(recorder.sequence(), (Sequence{"cancel"}));
    EXPECT_EQ(textOf(field), "");
}

TEST_F(SearchFieldInputTest, TheGlyphPopsUpTheSearchMenuWhoseChoiceGoesToTheMenu) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(1, 0, &menu), noErr);
    AppendMenuItemTextWithCFString(menu, CFSTR("All"), 0, 'alls', nullptr);
    AppendMenuItemTextWithCFString(menu, CFSTR("Titles"), 0, 'tits', nullptr);
    make(menu);
    ReleaseMenu(menu);
    std::vector<UInt32> chosen;
    recorder.install(GetMenuEventTarget(menu), "menu command", CallNext::No, noErr,
                     {eventtest::kProcessCommand}, [&](EventHandlerCallRef, EventRef event) {
                         chosen.push_back(eventtest::commandOf(event));
                     });
    qvplat::ScriptedInput::the().click(glyph);
    // The menu opens below the field, from its left end; its second item.
    qvplat::ScriptedInput::the().click(point(glyph.h + 20, glyph.v + 11 + 9 + 19));
    playScript();
    EXPECT_EQ(chosen, std::vector<UInt32>{'tits'});
    EXPECT_EQ(recorder.sequence(), (Sequence{"menu command"})) << "no search click with a menu";
    MenuRef held = nullptr;
    EXPECT_EQ(HISearchFieldGetSearchMenu(field, &held), noErr);
    EXPECT_EQ(held, menu);
}

TEST_F(SearchFieldInputTest, WithoutAMenuTheGlyphSaysItWasClicked) {
    make(nullptr);
    clickAt(glyph);
    EXPECT_EQ(recorder.sequence(), (Sequence{"search"}));
}

TEST_F(SearchFieldInputTest, AClickJustAfterTheGlyphPutsTheCaretBeforeTheFirstCharacter) {
    make(nullptr);
    edittexttest::setText(field, "abcdef");
    clickAt(point(glyph.h + 16, glyph.v));
    EXPECT_EQ(selectionOf(field).selStart, 0);
    EXPECT_EQ(selectionOf(field).selEnd, 0);
}

TEST_F(SearchFieldInputTest, TextLongerThanTheFieldMovesLeftSoTheCaretShows) {
    make(nullptr);
    clickView(field);
    typeKeys(u"abcdefghijklmnopqrstuvwxyz0123456789");
    // The text's start has moved out of view: a click at the start of the room lands in the
    // text's middle, and the text stays where it is, so a second click lands there again.
    clickAt(point(glyph.h + 16, glyph.v));
    const SInt16 firstShown = selectionOf(field).selStart;
    EXPECT_GT(firstShown, 5) << "the start is out of view";
    EXPECT_LT(firstShown, 36);
    clickAt(point(glyph.h + 16, glyph.v));
    EXPECT_EQ(selectionOf(field).selStart, firstShown);
}

TEST_F(SearchFieldInputTest, TakingTheFocusSelectsTheWholeText) {
    make(nullptr);
    CFStringRef kept = CFSTR("kept");
    SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof kept, &kept);
    ASSERT_EQ(SetKeyboardFocus(*window, field, kControlEditTextPart), noErr);
    EXPECT_EQ(selectionOf(field).selStart, 0);
    EXPECT_EQ(selectionOf(field).selEnd, 4);
    CFStringRef description = nullptr;
    ASSERT_EQ(HISearchFieldCopyDescriptiveText(field, &description), noErr);
    EXPECT_EQ(qvplat::String::toUTF8(description), "Search");
    CFRelease(description);
}

}  // namespace
