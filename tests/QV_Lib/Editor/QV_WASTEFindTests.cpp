// The editor's search over its own text with pictograms on: the ignore mode passing over
// separators and pictograms of any carrier, matches that would split a character refused by
// the editor's character-byte hook, forward and backward through a range, a search that goes
// on past the selection and comes round to the start, and a found match selected into view.

#include <string>
#include <vector>

#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace {

using editortest::kCloud;
using editortest::kSun;
using editortest::Selection;
using editortest::TestEditor;

constexpr unsigned char kForward = 0;
constexpr unsigned char kBackward = 1;
constexpr long kWholeText = 0x7FFFFFFF;
// The first pictogram of the third carrier, which the current (first) one does not have.
const std::string kThirdCarriers = "\xF0\x40";

class EditorFindTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
    }

    TestEditor& pictogramEditor(const std::string& text) {
        TestEditor& e = makeEditor();
        e.WxUseSpecChar(true);
        e.WxSetText(text.c_str(), 0, true, true);
        return e;
    }

    // The match as {start, end}, {-1, -1} when nothing was found; the editor answers 0, 0
    // then.
    static Selection found(QV_WASTE& e, unsigned char direction, const std::string& key,
                           unsigned long options = 0, long start = 0, long end = kWholeText) {
        Selection match{-7, -7};
        if (!e.WxFind(direction, key.c_str(), options, start, end, &match.start, &match.end)) {
            EXPECT_EQ(match, (Selection{0, 0})) << "what a search that found nothing answers";
            return Selection{-1, -1};
        }
        return match;
    }
};

TEST_F(EditorFindTest, IgnoreModePassesOverSeparatorsAndPictogramsOfEveryCarrier) {
    struct Case {
        const char* label;
        std::string text;
        std::string key;
        Selection withIgnoring;
    };
    const Case cases[] = {
        {"a hyphen", "tel 090-1234.", "0901234", {4, 12}},
        {"the current carrier's pictogram", "tel 090" + kSun + "1234.", "0901234", {4, 13}},
        {"another carrier's pictogram", "tel 090" + kThirdCarriers + "1234.", "0901234", {4, 13}},
        {"a full-width space and brackets",
         sjis("電話") + "(090)" + sjis("　") + "1234",
         "0901234",
         {5, 15}},
        {"pictograms in a Japanese word",
         sjis("電") + kSun + kCloud + sjis("話"),
         sjis("電話"),
         {0, 8}},
    };
    for (const Case& c : cases) {
        TestEditor& e = pictogramEditor(c.text);
        EXPECT_EQ(found(e, kForward, c.key, kFindIgnorable), c.withIgnoring) << c.label;
        EXPECT_EQ(found(e, kBackward, c.key, kFindIgnorable), c.withIgnoring) << c.label;
        EXPECT_EQ(found(e, kForward, c.key), (Selection{-1, -1})) << c.label << ", not ignoring";
    }
}

TEST_F(EditorFindTest, AMatchThatWouldSplitAKanjiOrAPictogramIsPassedBy) {
    // Two kanji whose middle bytes spell the sun's code, then the sun itself.
    const std::string kanji = "\x88\xF8\x9F\x40";
    TestEditor& e = pictogramEditor(kanji + kSun + "x" + kCloud + "@");
    EXPECT_EQ(found(e, kForward, kSun), (Selection{4, 6}));
    EXPECT_EQ(found(e, kBackward, kSun), (Selection{4, 6}));
    EXPECT_EQ(found(e, kForward, kCloud), (Selection{7, 9}));
    EXPECT_EQ(found(e, kForward, "\xA0@"), (Selection{-1, -1}))
        << "the cloud's last byte and the byte after it";
    for (unsigned char direction : {kForward, kBackward}) {
        EXPECT_EQ(found(e, direction, "\xF8"), (Selection{-1, -1}))
            << "a first or last byte alone, direction " << int{direction};
    }
}

TEST_F(EditorFindTest, ForwardAndBackwardFindEveryMatchOfTheRangeInTurn) {
    TestEditor& e = pictogramEditor("ab" + kSun + "xab ab" + kSun + "Ab");
    struct Case {
        const char* label;
        unsigned char direction;
        unsigned long options;
        long start, end;
        Selection match;
    };
    const Case cases[] = {
        {"forward, the first", kForward, 0, 0, kWholeText, {0, 2}},
        {"forward from past it", kForward, 0, 1, kWholeText, {5, 7}},
        {"backward, the rightmost", kBackward, 0, 0, kWholeText, {8, 10}},
        {"backward, the rightmost folding case",
         kBackward,
         kFindIgnoreCase,
         0,
         kWholeText,
         {12, 14}},
        {"backward inside a range", kBackward, 0, 0, 9, {5, 7}},
        {"a match running past the range", kForward, 0, 8, 9, {-1, -1}},
        {"whole words only", kForward, kFindWholeWords, 1, kWholeText, {8, 10}},
        {"whole words, beside a pictogram", kForward, kFindWholeWords, 0, kWholeText, {0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(e, c.direction, "ab", c.options, c.start, c.end), c.match) << c.label;
    }
}

// How a Find Next command uses the search: from the selection's end to the text's end, then
// round from the start; Find Previous the mirror of it.
TEST_F(EditorFindTest, FindNextAndPreviousGoOnFromTheSelectionAndComeRound) {
    TestEditor& e = pictogramEditor("ab ab" + kSun + "ab");
    auto step = [&e](unsigned char direction) {
        long start = 0;
        long end = 0;
        e.WxGetSelection(&start, &end);
        long matchStart = 0;
        long matchEnd = 0;
        const bool later =
            direction == kForward
                ? e.WxFind(kForward, "ab", 0, end, kWholeText, &matchStart, &matchEnd)
                : e.WxFind(kBackward, "ab", 0, 0, start, &matchStart, &matchEnd);
        if (later ||
            (direction == kForward
                 ? e.WxFind(kForward, "ab", 0, 0, end, &matchStart, &matchEnd)
                 : e.WxFind(kBackward, "ab", 0, start, kWholeText, &matchStart, &matchEnd))) {
            e.WxSetSelection(matchStart, matchEnd);
        }
        return selectionOf(e);
    };
    const std::vector<Selection> forward = {step(kForward), step(kForward), step(kForward),
                                            step(kForward)};
    EXPECT_EQ(forward, (std::vector<Selection>{{0, 2}, {3, 5}, {7, 9}, {0, 2}}));
    const std::vector<Selection> backward = {step(kBackward), step(kBackward), step(kBackward)};
    EXPECT_EQ(backward, (std::vector<Selection>{{7, 9}, {3, 5}, {0, 2}}));
}

TEST_F(EditorFindTest, AFoundMatchSelectedIsScrolledIntoView) {
    std::string text;
    for (int line = 0; line < 40; ++line) text += "line\r";
    text += "tel 090" + kSun + "1234\r";
    TestEditor& e = pictogramEditor(text);
    clickView(view().GetControl());
    long start = 0;
    long end = 0;
    ASSERT_TRUE(e.WxFind(kForward, "0901234", kFindIgnorable, 0, kWholeText, &start, &end));
    EXPECT_EQ((Selection{start, end}), (Selection{204, 213}));
    e.scrolledTo.clear();
    e.WxSetSelection(start, end);
    ASSERT_FALSE(e.scrolledTo.empty()) << "selecting the match scrolled";
    int top = 0;
    int bottom = 0;
    e.WxGetSelectionRangeY(start, end, &top, &bottom);
    const int viewHeight = 120 - 2 * 4;
    const int scrolled = e.scrolledTo.back().second;
    EXPECT_LE(scrolled, top);
    EXPECT_GE(scrolled + viewHeight, bottom) << "the match's line is inside the view";
}

TEST_F(EditorFindTest, WithoutEngineOrKeyNothingIsFoundAndTheResultsAreZero) {
    TestEditor unset;
    unset.WxSetText("abc", 0, true, true);
    EXPECT_EQ(found(unset, kForward, "b"), (Selection{-1, -1}));
    TestEditor& e = pictogramEditor("abc");
    long start = -7;
    long end = -7;
    EXPECT_FALSE(e.WxFind(kForward, nullptr, 0, 0, 3, &start, &end));
    EXPECT_EQ((Selection{start, end}), (Selection{0, 0}));
    EXPECT_FALSE(e.WxFind(kForward, "", 0, 0, 3, &start, &end));
    EXPECT_TRUE(e.WxFind(kForward, "c", 0, 0, 3, nullptr, nullptr)) << "results may be null";
    EXPECT_EQ(found(e, kForward, "b", 0, 3, 1), (Selection{-1, -1})) << "a range ending first";
}

}  // namespace
