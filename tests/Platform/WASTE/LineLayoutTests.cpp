// Lines: returns end them, a destination narrower than a paragraph wraps it at character
// boundaries, one that reaches 32767 never does, and after any edit the lines are those a
// fresh layout of the same text gives.

#include <random>

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

const std::string& paragraph() {
    static const std::string text =
        sjis("電話帳のメモを整理する。Memo text wraps between words, 日本語は文字の間で折り返す。");
    return text;
}

class LineLayoutTest : public enginetest::EngineWorld {
protected:
    // The lines as texts.
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> lines;
        const std::string all = text();
        for (long line = 0; line < WECountLines(we()); ++line) {
            long start = 0;
            long end = 0;
            WEGetLineRange(line, &start, &end, we());
            lines.push_back(
                all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        }
        return lines;
    }
};

TEST_F(LineLayoutTest, WithoutWrappingAParagraphIsOneLineWiderThanTheView) {
    makeEngine(240, 120, Wrap::No);
    setText(paragraph() + "\r" + paragraph());
    EXPECT_EQ(WECountLines(we()), 2);
    EXPECT_GT(WEGetMaxLineWidth(we()), 400);
}

TEST_F(LineLayoutTest, WrappingBreaksAtTheDestinationWidthBetweenCharacters) {
    makeEngine(240, 120, Wrap::Yes);
    setText(paragraph());
    const std::vector<std::string> lines = lineTexts();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LE(WEGetMaxLineWidth(we()), 232) << "no line is wider than the destination";
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, paragraph());
    for (long start : lineStarts()) {
        EXPECT_NE(WECharByte(start, we()), smLastByte) << "a line starting at " << start;
    }
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.ends_with(" "); }),
              lines.end())
        << "some line breaks after a space, keeping it";
}

TEST_F(LineLayoutTest, ANarrowerDestinationWrapsMoreOnceTheTextIsCalculatedAgain) {
    makeEngine(240, 120, Wrap::Yes);
    setText(paragraph());
    const long wide = WECountLines(we());
    LongRect dest{};
    WEGetDestRect(&dest, we());
    dest.right = dest.left + 100;
    WESetDestRect(&dest, we());
    EXPECT_EQ(WECountLines(we()), wide) << "setting the rectangle lays nothing out";
    WECalText(we());
    EXPECT_GT(WECountLines(we()), wide);
    EXPECT_LE(WEGetMaxLineWidth(we()), 100);
}

TEST_F(LineLayoutTest, LinesAndHeightsCountTheEmptyLineAfterAFinalReturn) {
    makeEngine();
    EXPECT_EQ(WECountLines(we()), 1) << "an empty text has one line";
    setText("ab\r\rcd\r");
    EXPECT_EQ(lineStarts(), (std::vector<long>{0, 3, 4, 7}));
    const long lineHeight = WEGetHeight(0, 1, we());
    EXPECT_GT(lineHeight, 10);
    EXPECT_EQ(WEGetHeight(0, 4, we()), 4 * lineHeight);
    EXPECT_EQ(WEGetHeight(1, 99, we()), 3 * lineHeight) << "clamped to the lines there are";
    EXPECT_EQ(WEGetHeight(3, 1, we()), 0);
    EXPECT_EQ(WEOffsetToLine(2, we()), 0) << "the return belongs to its line";
    EXPECT_EQ(WEOffsetToLine(3, we()), 1);
    EXPECT_EQ(WEOffsetToLine(7, we()), 3);
    long start = -1;
    long end = -1;
    WEGetLineRange(3, &start, &end, we());
    EXPECT_EQ((Selection{start, end}), (Selection{7, 7}));
}

// Edits of every kind at random places, each time compared with a new engine given the
// final text at once.
TEST_F(LineLayoutTest, EditedLinesAreThoseOfAFreshLayout) {
    for (Wrap wrap : {Wrap::Yes, Wrap::No}) {
        makeEngine(240, 120, wrap);
        const std::vector<std::string> pieces{sjis("あい"),     " ",     "\r",
                                              sjis("漢字の文"), "word ", paragraph()};
        std::mt19937 random(7);
        setText(paragraph() + "\r" + paragraph());
        for (int edit = 0; edit < 60; ++edit) {
            const long length = WEGetTextLength(we());
            const long start = std::uniform_int_distribution<long>(0, length)(random);
            const long end =
                std::min(length, start + std::uniform_int_distribution<long>(0, 12)(random));
            select(start, end);
            const std::string& piece = pieces[random() % pieces.size()];
            WEInsert(piece.data(), static_cast<long>(piece.size()), nullptr, nullptr, we());
            if (edit % 3 == 0) key(enginetest::kBackspace);
        }
        const std::vector<long> edited = lineStarts();
        const std::string final = text();
        disposeEngine();
        makeEngine(240, 120, wrap);
        setText(final);
        EXPECT_EQ(lineStarts(), edited) << (wrap == Wrap::Yes ? "wrapped" : "not wrapped");
        disposeEngine();
    }
}

}  // namespace
