// Editing in the memo pad: the edit commands answered by the editor while it has the focus and
// left to the window without it, the copied text taken as emoji by other programs, and the
// palette typing a pictogram at the caret.

#include <string>
#include <vector>

#include "Memo/MemoPad/QV_MemoPalette.h"
#include "Platform/HIToolbox/Scrap.h"
#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"
#include "Support/Memo/MemoPad/MemoPadTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

using memopadtest::kSun;
using memopadtest::kSunTyped;

// Plays keys, clicks and wheel turns into an attached memo pad and checks the edit menu, the
// scrap, the text, the dirty reports and the scroll bars. The fixture's window handler disables
// the edit commands that reach it, so an item found enabled shows that the focused editor answered
// first. A test therefore clicks the editor before it types. Expected lists of enabled items must
// be in the order of this array, because enabledEditItems() walks it.
constexpr MenuCommand kEditCommands[] = {kHICommandCopy,  kHICommandCut,       kHICommandPaste,
                                         kHICommandClear, kHICommandSelectAll, kHICommandUndo,
                                         kHICommandRedo};

class MemoPadEditingTest : public memopadtest::MemoPadTest {
protected:
    // The base goes first because the menu and the handler are set up on what it provides;
    // TearDown() goes the other way round and removes the handler before the base ends.
    void SetUp() override {
        memopadtest::MemoPadTest::SetUp();
        installEditMenu();
        // The tool's own rule on the main window: no edit command is enabled there.
        static constexpr EventTypeSpec kStatus{kEventClassCommand, kEventCommandUpdateStatus};
        InstallEventHandler(GetWindowEventTarget(window()), disableEditCommands, 1, &kStatus,
                            nullptr, &windowHandler_);
    }
    void TearDown() override {
        RemoveEventHandler(windowHandler_);
        memopadtest::MemoPadTest::TearDown();
    }

    // Stands for the tool's window. The event's command names the menu and the item's index in it,
    // which is enough to disable that item. Returning noErr ends the event here, so no later
    // handler can enable the item again.
    static OSStatus disableEditCommands(EventHandlerCallRef, EventRef event, void*) {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                          nullptr, &command);
        DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        return noErr;
    }

    // Gives the enabled commands as four-character codes, trailing space included, as in "cut ".
    // The menu is looked at again on each call, before its items are read.
    std::vector<std::string> enabledEditItems() {
        lookAtEditMenu();
        std::vector<std::string> enabled;
        for (MenuCommand command : kEditCommands) {
            if (itemEnabled(command)) enabled.push_back(qvviewtest::fourChars(command));
        }
        return enabled;
    }

    // A pad over a memo of `count` numbered lines, more than its view shows.
    QV_MemoPad& attachPadWithLines(int count) {
        std::string memo;
        for (int line = 1; line <= count; ++line) memo += "line " + std::to_string(line) + "\r";
        memopadtest::writeFile(memopadtest::memoFile(), memo);
        return attachPad();
    }

    // "(none)" tells a flavor that is not on the scrap from one that is there with no bytes. The
    // size is asked for first, so the string is long enough before the data is copied into it.
    static std::string scrapFlavor(ScrapFlavorType type) {
        ScrapRef scrap = nullptr;
        Size size = 0;
        if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, type, &size) != noErr) {
            return "(none)";
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        GetScrapFlavorData(scrap, type, &size, bytes.data());
        return bytes;
    }
    // The units' bytes in the machine's own order, without a byte order mark: two bytes for each
    // unit, so "晴れ" gives four.
    static std::string unicodeBytes(const std::u16string& units) {
        return {reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t)};
    }

    EventHandlerRef windowHandler_ = nullptr;
};

TEST_F(MemoPadEditingTest, TheFocusedEditorDecidesTheEditCommandsAndTheWindowDecidesWithoutIt) {
    QV_MemoPad& pad = attachPad();
    EXPECT_EQ(enabledEditItems(), std::vector<std::string>{}) << "no editor has the focus";

    clickView(pad.EditorView());
    typeKeys(u"abc");
    // Selects the "c" just typed, which is what makes copy, cut and clear possible. Paste is
    // missing from the first list and comes in only once the copy below has filled the scrap.
    pressKey(editortest::kLeftArrowKey, shiftKey);
    EXPECT_EQ(enabledEditItems(),
              (std::vector<std::string>{"copy", "cut ", "clea", "sall", "undo"}));
    commandKey('C');
    EXPECT_EQ(scrapFlavor(kScrapFlavorTypeText), "c");
    EXPECT_EQ(enabledEditItems(),
              (std::vector<std::string>{"copy", "cut ", "past", "clea", "sall", "undo"}));
    // The three letters were typed as one run, so a single undo removes them all. The empty text
    // then leaves nothing to copy or select, while the scrap still holds "c" to paste.
    commandKey('Z');
    EXPECT_EQ(pad.Text(), "");
    EXPECT_FALSE(pad.IsDirty()) << "undone back to the empty memo";
    EXPECT_EQ(enabledEditItems(), (std::vector<std::string>{"past", "redo"}));

    // Without a focused editor the command events end at the window's handler, which disables the
    // items again.
    ClearKeyboardFocus(window());
    EXPECT_EQ(enabledEditItems(), std::vector<std::string>{}) << "the window's rule again";
}

TEST_F(MemoPadEditingTest, CopiedPictogramsReachOtherProgramsAsEmoji) {
    QV_MemoPad& pad = attachPad();
    // A docomo pictogram that Unicode has no emoji for.
    const QV_SpecCode* list = nullptr;
    // Points `list` at the current set's codes and gives their count.
    const int count = gSpecialChars->GetCodeList(list);
    int lacking = 0;
    // Stops at the first code for which the lookup gives null; 0 stands for none found.
    for (int i = 0; i < count && !lacking; ++i) {
        if (!QV_GetSpecCharEmoji(0, list[i].code)) lacking = list[i].code;
    }
    // Without such a code the box at the end of the expected Unicode text would be tested against
    // nothing.
    ASSERT_NE(lacking, 0);
    const std::string lackingBytes = memopadtest::codeBytes(lacking);

    clickView(pad.EditorView());
    typeKeys(u"晴れ");
    typeKeys(kSunTyped);
    typeKeys(memopadtest::typedPictogram(lacking));
    // Compared as hex so that a failure shows the Shift-JIS bytes. The checks of the scrap build
    // on this text, so the test stops here if it is wrong.
    ASSERT_EQ(hex(pad.Text()), hex(sjis("晴れ") + kSun + lackingBytes));
    commandKey('A');
    commandKey('C');
    EXPECT_EQ(hex(scrapFlavor(kScrapFlavorTypeText)), hex(sjis("晴れ") + kSun + lackingBytes))
        << "the codes, for editors of this system";
    // The result is used without a check for null, so this code must be one that has an emoji.
    const std::u16string sun = QV_GetSpecCharEmoji(0, 0xF89F)->units;
    // The Unicode flavor holds the two characters, the sun's emoji and a white square in place of
    // the pictogram that has none.
    EXPECT_EQ(hex(scrapFlavor(kScrapFlavorTypeUnicode)), hex(unicodeBytes(u"晴れ" + sun + u"□")));

    // Copying left the whole text selected, so the cut takes all of it.
    commandKey('X');
    EXPECT_EQ(pad.Text(), "");
    EXPECT_EQ(hex(scrapFlavor(kScrapFlavorTypeUnicode)), hex(unicodeBytes(u"晴れ" + sun + u"□")))
        << "a cut puts the same";
    // The Unicode flavor has only a square for the last pictogram, so getting its code back shows
    // that the paste did not go by that flavor.
    commandKey('V');
    EXPECT_EQ(hex(pad.Text()), hex(sjis("晴れ") + kSun + lackingBytes))
        << "pasted back as the codes";
}

TEST_F(MemoPadEditingTest, APictogramChosenInThePaletteIsTypedAtTheCaret) {
    QV_MemoPad& pad = attachPad();
    clickView(pad.EditorView());
    typeKeys(u"ab");
    // Puts the caret between "a" and "b", so that an insertion at either end of the text would
    // show.
    pressKey(editortest::kLeftArrowKey);
    // The third glyph of the first row.
    const Point third = onScreen(2 * QV_MemoPalette::kCell + 9,
                                 static_cast<int>(300 - QV_MemoPad::kPaletteHeight) + 9);
    // The point lies 9 points into the third cell from the left, hence index 2 in the list of
    // codes below.
    clickAt(third);
    const QV_SpecCode* list = nullptr;
    gSpecialChars->GetCodeList(list);
    const std::string chosen = memopadtest::codeBytes(list[2].code);
    EXPECT_EQ(hex(pad.Text()), hex("a" + chosen + "b"));
    EXPECT_TRUE(pad.IsDirty());
    // Typed with no click back into the editor, so the letter arrives only if the palette left the
    // focus alone.
    typeKeys(u"c");
    EXPECT_EQ(hex(pad.Text()), hex("a" + chosen + "cb")) << "the editor kept the focus";
    // The first undo takes back the "c" and the second the pictogram. Had the pictogram joined the
    // typing before it, "ab" would not remain.
    commandKey('Z');
    commandKey('Z');
    EXPECT_EQ(hex(pad.Text()), hex("ab")) << "the insertion is a step of its own";
}

// Edits that keep the length, and moves that change nothing, against the saved memo.
TEST_F(MemoPadEditingTest, TheDirtyStateFollowsTheTextWhateverItsLength) {
    memopadtest::writeFile(memopadtest::memoFile(), "ab");
    QV_MemoPad& pad = attachPad();
    clickView(pad.EditorView());
    pressKey(editortest::kRightArrowKey, cmdKey);
    // Each arrow is pressed alone and with shift, so both caret moves and changes of the selection
    // are covered.
    for (qvplat::Key move : {editortest::kLeftArrowKey, editortest::kRightArrowKey,
                             editortest::kUpArrowKey, editortest::kDownArrowKey}) {
        pressKey(move);
        pressKey(move, shiftKey);
    }
    EXPECT_TRUE(dirtySeen_.empty()) << "moving changes no text";
    // Back to the line's end, then the "b" is selected. Typing "c" makes "ac", still two
    // characters, so a comparison of lengths alone would miss the change.
    pressKey(editortest::kRightArrowKey, cmdKey);
    pressKey(editortest::kLeftArrowKey, shiftKey);
    typeKeys(u"c");
    EXPECT_EQ(pad.Text(), "ac");
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true})) << "a character typed over another";
    commandKey('Z');
    EXPECT_EQ(pad.Text(), "ab");
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false})) << "undone: the file's text again";
    pressKey(editortest::kRightArrowKey, cmdKey);
    pressKey(editortest::kLeftArrowKey, shiftKey);
    // Replaces the selected "b" with another "b". The text is equal to the file's again, so no
    // third report may follow.
    typeKeys(u"b");
    EXPECT_EQ(pad.Text(), "ab");
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false})) << "the same character over itself";
}

TEST_F(MemoPadEditingTest, TheEditorsScrollBarFollowsTheTextAndScrollsIt) {
    QV_MemoPad& pad = attachPadWithLines(40);
    HIViewRef bar = pad.EditorScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(GetControl32BitMaximum(bar), 0) << "40 lines do not fit";
    EXPECT_EQ(GetControl32BitValue(bar), 0);

    // The down arrow at the bar's bottom end.
    HIRect frame{};
    HIViewGetFrame(bar, &frame);
    // The bar is 15 points wide, so 7 points in from its left side and up from its bottom falls
    // inside the arrow.
    clickAt(onScreen(static_cast<int>(frame.origin.x + 7),
                     static_cast<int>(frame.origin.y + frame.size.height - 7)));
    const SInt32 line = GetControl32BitValue(bar);
    EXPECT_GT(line, 0) << "the editor scrolled by a line and the bar says so";

    clickView(pad.EditorView());
    // Command and down arrow take the caret to the end of the text, and the view has to follow it.
    pressKey(editortest::kDownArrowKey, cmdKey);
    EXPECT_EQ(GetControl32BitValue(bar), GetControl32BitMaximum(bar))
        << "the caret at the end scrolled the text up to its end";
}

// The pad fills the window's content, so its bottom-right corner is the window's, where the
// grow box is.
TEST_F(MemoPadEditingTest, ThePalettesScrollBarMovesItsRowsFromItsDownArrowBesideTheGrowBox) {
    QV_MemoPad& pad = attachPad();
    HIViewRef bar = pad.PaletteScrollBar();
    HIRect frame{};
    HIViewGetFrame(bar, &frame);
    Rect grow{};
    ASSERT_EQ(GetWindowBounds(window_->get(), kWindowGrowRgn, &grow), noErr);
    // Compared in screen coordinates, because the grow box's bounds come in those and the bar's
    // frame in its parent's.
    EXPECT_LE(onScreen(0, static_cast<int>(frame.origin.y + frame.size.height)).v, grow.top)
        << "the bar ends above the grow box";
    clickAt(onScreen(static_cast<int>(frame.origin.x + 7),
                     static_cast<int>(frame.origin.y + frame.size.height - 7)));
    const SInt32 rows = GetControl32BitValue(bar);
    EXPECT_EQ(rows, 1) << "the down arrow moved a row";

    // Gives the editor the focus, so that the pictogram chosen next is typed into it.
    clickView(pad.EditorView());
    clickAt(onScreen(9, static_cast<int>(300 - QV_MemoPad::kPaletteHeight) + 9));
    const QV_SpecCode* list = nullptr;
    gSpecialChars->GetCodeList(list);
    HIRect palette{};
    HIViewGetBounds(pad.PaletteView(), &palette);
    // The division drops a part of a cell left over at the right edge.
    const int columns = static_cast<int>(palette.size.width) / QV_MemoPalette::kCell;
    // After one row of scrolling the first cell shows list[columns], the start of the second row.
    EXPECT_EQ(hex(pad.Text()), hex(memopadtest::codeBytes(list[rows * columns].code)))
        << "the first glyph shown is the first of the rows scrolled to";
}

// A turn of the wheel scrolls the view under the mouse only, by lines (positive: up), and no
// further than its ends.
TEST_F(MemoPadEditingTest, TheWheelScrollsTheViewUnderTheMouse) {
    QV_MemoPad& pad = attachPadWithLines(40);
    HIViewRef editorBar = pad.EditorScrollBar();
    HIViewRef paletteBar = pad.PaletteScrollBar();
    // The turn is put in the input script and then played, so the bars can be read as soon as this
    // returns.
    const auto turnWheel = [](Point where, SInt32 delta) {
        qvplat::ScriptedInput::the().scrollWheel(where, kEventMouseWheelAxisY, delta);
        playScript();
    };
    const Point overEditor = onScreen(50, 50);
    const Point overPalette = onScreen(9, static_cast<int>(300 - QV_MemoPad::kPaletteHeight) + 9);

    turnWheel(overEditor, -2);
    const SInt32 twoLines = GetControl32BitValue(editorBar);
    EXPECT_GT(twoLines, 0) << "the text scrolled down";
    EXPECT_EQ(GetControl32BitValue(paletteBar), 0) << "the palette stays";
    // The text started at 0 and moved by two lines of equal height, so one line back leaves half
    // of the value.
    turnWheel(overEditor, 1);
    EXPECT_EQ(GetControl32BitValue(editorBar), twoLines / 2) << "a line back up";

    turnWheel(overPalette, -1);
    EXPECT_EQ(GetControl32BitValue(paletteBar), 1) << "a row of pictograms";
    EXPECT_EQ(GetControl32BitValue(editorBar), twoLines / 2) << "the text stays";
    // From row 1, a turn of 50 upwards would pass the top; the value has to stop at 0.
    turnWheel(overPalette, 50);
    EXPECT_EQ(GetControl32BitValue(paletteBar), 0) << "no further than the top";
    // A turn of 1000 lines is far more than the 40 there are, so it has to stop at the bar's
    // maximum.
    turnWheel(overEditor, -1000);
    EXPECT_EQ(GetControl32BitValue(editorBar), GetControl32BitMaximum(editorBar))
        << "no further than the end";
}

}  // namespace
