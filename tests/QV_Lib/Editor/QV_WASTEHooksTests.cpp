// The editor's hooks with pictograms on: each pictogram of the current carrier set is one
// character for typing, moving and deleting, as wide as the font is high for measuring,
// hit by halves, a word of its own, a place where a line may break, and drawn from the set's
// glyph sheet; the set followed is whichever gSpecialChars holds when the editor looks.

#include <cstdint>
#include <string>
#include <vector>

#include "Support/Platform/Graphics/QuickDrawTestWorld.h"
#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using drawingtest::OwnedImage;
using drawingtest::pixelAt;
using editortest::kCloud;
using editortest::kSun;
using editortest::kTitleBar;
using editortest::Selection;
using editortest::TestEditor;

// The first carrier's sun and cloud as typed, their private-use characters, and the first
// pictogram of the third carrier, which the first does not have.
const std::string kThirdCarriers = "\xF0\x40";
constexpr char16_t kSunTyped = 0xE63E;
constexpr char16_t kCloudTyped = 0xE63F;

class EditorHooksTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
    }

    // An editor with no margins at (10, 10) of the content, pictograms on, holding the text.
    TestEditor& pictogramEditor(const std::string& text, int width = 300, bool pictograms = true) {
        TestEditor& e = makeEditor(CGRectMake(10, 10, width, 100), {.marginH = 0, .marginV = 0});
        e.WxUseSpecChar(pictograms);
        e.WxSetText(text.c_str(), 0, true, true);
        return e;
    }
    // The screen point at a distance from the text's left on its first line.
    Point onFirstLine(int fromLeft) { return onScreen(10 + fromLeft, 10 + lineHeight() / 2); }
    void doubleClickAt(Point where) {
        qvplat::ScriptedInput::the().click(where);
        qvplat::ScriptedInput::the().click(where);
        playScript();
    }
    int lineWidth(QV_WASTE& e) {
        Point size{};
        e.WxGetRealTextSize(&size);
        return size.h;
    }
};

TEST_F(EditorHooksTest, TypingMovingAndDeletingTakeEachPictogramWhole) {
    TestEditor& e = pictogramEditor("");
    clickView(view().GetControl());
    typeKeys(std::u16string(u"a") + kSunTyped + kCloudTyped + u"b");
    EXPECT_EQ(hex(textOf(e)), hex("a" + kSun + kCloud + "b"));
    struct Step {
        const char* label;
        qvplat::Key key;
        UInt32 modifiers;
        std::string text;
        Selection selection;
    };
    const Step steps[] = {
        {"left over b", editortest::kLeftArrowKey, 0, "a" + kSun + kCloud + "b", {5, 5}},
        {"left over the cloud", editortest::kLeftArrowKey, 0, "a" + kSun + kCloud + "b", {3, 3}},
        {"shift-left over the sun",
         editortest::kLeftArrowKey,
         shiftKey,
         "a" + kSun + kCloud + "b",
         {1, 3}},
        {"backspace", editortest::kBackspaceKey, 0, "a" + kCloud + "b", {1, 1}},
        {"forward delete", editortest::kForwardDeleteKey, 0, "ab", {1, 1}},
    };
    for (const Step& step : steps) {
        pressKey(step.key, step.modifiers);
        EXPECT_EQ(hex(textOf(e)), hex(step.text)) << step.label;
        EXPECT_EQ(selectionOf(e), step.selection) << step.label;
    }
}

TEST_F(EditorHooksTest, APictogramMeasuresAsWideAsTheFontIsHigh) {
    TestEditor& on = pictogramEditor("a" + kSun + "b");
    EXPECT_EQ(lineWidth(on), widthOf("ab") + pictogramWidth());
    TestEditor& off = makeEditor(CGRectMake(10, 150, 300, 100), {.marginH = 0, .marginV = 0});
    off.WxSetText(("a" + kSun + "b").c_str(), 0, true, true);
    EXPECT_NE(lineWidth(off), lineWidth(on)) << "without pictograms the font measures it";
    EXPECT_EQ(lineWidth(off), widthOf("a" + kSun + "b"));
}

// The sun stands from 0 to the pictogram width, the cloud from there to twice that; the
// first whole pixel at or past a middle is in a pictogram's right half.
TEST_F(EditorHooksTest, AClickLandsBeforeOrAfterAPictogramByItsHalves) {
    TestEditor& e = pictogramEditor(kSun + kCloud + "b");
    const int side = pictogramWidth();
    const int half = (side + 1) / 2;
    struct Case {
        const char* label;
        int fromLeft;
        long offset;
    };
    const Case cases[] = {
        {"the sun's left edge", 0, 0},
        {"just left of the sun's middle", half - 1, 0},
        {"the sun's middle", half, 2},
        {"the sun's right edge", side - 1, 2},
        {"just left of the cloud's middle", side + half - 1, 2},
        {"the cloud's middle", side + half, 4},
    };
    for (const Case& c : cases) {
        clickAt(onFirstLine(c.fromLeft));
        EXPECT_EQ(selectionOf(e), (Selection{c.offset, c.offset})) << c.label;
        clock().advance(1.0);  // the next case's click is no double click
    }
}

TEST_F(EditorHooksTest, ADoubleClickSelectsAPictogramOrTheWordBesideIt) {
    // Two kanji, the first ending with 0xF8 and the second starting with 0x9F: between them
    // the bytes read as the sun's code, yet no pictogram is there; each is a word here.
    const std::string kanji = "\x88\xF8\x9F\x40";
    TestEditor& e = pictogramEditor("abc" + kSun + "def " + kanji);
    const int sunLeft = widthOf("abc");
    const int sunRight = sunLeft + pictogramWidth();
    struct Case {
        const char* label;
        int fromLeft;
        Selection selection;
    };
    const Case cases[] = {
        {"the sun's left half", sunLeft + 2, {3, 5}},
        {"the sun's right half", sunRight - 2, {3, 5}},
        {"the word before it", widthOf("a") + 1, {0, 3}},
        {"the word after it", sunRight + widthOf("d") + 1, {5, 8}},
        {"the first letter after it", sunRight + 1, {5, 8}},
        {"the second kanji", sunRight + widthOf("def " + kanji.substr(0, 2)) + 2, {11, 13}},
    };
    for (const Case& c : cases) {
        doubleClickAt(onFirstLine(c.fromLeft));
        EXPECT_EQ(selectionOf(e), c.selection) << c.label;
        clock().advance(1.0);  // the next case's click is no third click
    }
}

TEST_F(EditorHooksTest, ALineBreaksBeforeAPictogramThatDoesNotFitAndAfterOneThatDid) {
    const std::string kana = sjis("あ");
    struct Case {
        const char* label;
        std::string text;
        std::string fitting;  // what fits the line but for a pixel
        std::vector<long> starts;
    };
    const Case cases[] = {
        {"in the middle of kana",
         kana + kana + kana + kSun + kana + kana,
         kana + kana + kana + kSun,
         {0, 6}},
        {"a word after a pictogram", kSun + "abcdef", kSun + "abcdef", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string measured = c.fitting;
        int width = 0;
        for (std::size_t at = 0; at < measured.size();) {
            if (measured.compare(at, 2, kSun) == 0) {
                width += pictogramWidth();
                at += 2;
            } else {
                const std::size_t length = static_cast<unsigned char>(measured[at]) >= 0x81 ? 2 : 1;
                width += widthOf(measured.substr(at, length));
                at += length;
            }
        }
        TestEditor& e = pictogramEditor(c.text, width - 1);
        EXPECT_EQ(e.lineStarts(), c.starts);
        DisposeControl(views_.back());
        views_.pop_back();
    }
}

// The square of the sun on the screen holds what the first carrier's sheet holds in its
// first cell, scaled as the sheet's own drawing scales it; without pictograms the font's
// glyph stands there instead.
TEST_F(EditorHooksTest, APictogramIsDrawnFromTheCarriersSheet) {
    const int side = pictogramWidth();
    qdtest::TestWorld expected(
        qdtest::rect(0, 0, static_cast<short>(side), static_cast<short>(side)));
    gSpecialChars->DrawSpecChar(
        0xF89F, qdtest::rect(0, 0, static_cast<short>(side), static_cast<short>(side)));
    auto sameAsSheet = [&](cairo_surface_t* image) {
        const int left = 10 + widthOf("a");
        int differing = 0;
        for (int v = 0; v < side; ++v) {
            for (int h = 0; h < side; ++h) {
                differing += (pixelAt(image, left + h, kTitleBar + 10 + v) & 0xFFFFFF) !=
                             expected.pixel(h, v);
            }
        }
        return differing;
    };
    pictogramEditor("a" + kSun + "b");
    OwnedImage on(qvplat::windowImage(window()));
    EXPECT_EQ(sameAsSheet(on.get()), 0) << "pixels that differ from the sheet's cell";
    editor().WxUseSpecChar(false);
    OwnedImage off(qvplat::windowImage(window()));
    EXPECT_GT(sameAsSheet(off.get()), side) << "the font draws the code";
}

// With the pixel hooks installed, laying the lines out again measures the whole text: the
// editor does it when the set changes, not at every tick of its timer.
TEST_F(EditorHooksTest, TheSetFollowedIsTheCurrentOneAndNothingIsLaidOutAgainWithoutAChange) {
    TestEditor& e = pictogramEditor("a" + kThirdCarriers + "b");
    const int plain = lineWidth(e);
    EXPECT_EQ(plain, widthOf("a" + kThirdCarriers + "b")) << "not a pictogram of the first set";
    const int asked = e.lineBreaksAsked;
    runLoop(5 * GetCaretTime() / 60.0);
    EXPECT_EQ(e.lineBreaksAsked, asked) << "five ticks laid nothing out again";
    gSpecialChars->SetCharSet(2);
    runLoop(GetCaretTime() / 60.0);
    EXPECT_EQ(lineWidth(e), widthOf("ab") + pictogramWidth()) << "a pictogram of the third set";
    EXPECT_GT(e.lineBreaksAsked, asked);
    QV_SpecialChars handedOver;
    handedOver.SetCharSet(0);
    QV_SpecialChars* created = gSpecialChars;
    QV_SpecialChars::SetSpecialChars(&handedOver);
    runLoop(GetCaretTime() / 60.0);
    EXPECT_EQ(lineWidth(e), plain) << "the object handed over is followed";
    QV_SpecialChars::SetSpecialChars(created);
}

}  // namespace
