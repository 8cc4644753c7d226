#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Graphics/TextDrawing.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/TextServices.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

struct Line {
    std::size_t start;
    std::size_t end;
};

const std::string kJapanese = sjis(
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした"
    "所でニャーニャー泣いていた事だけは記憶している。「吾輩はここで始めて人間というものを見た」"
    "と書かれている。しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。"
    "The Memo tool keeps notes、メモ帳のように使える。ｶﾀｶﾅも混ざる。");

// The offsets where the text's characters start, and its end.
std::set<std::size_t> characterStarts(const std::string& text) {
    std::set<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.insert(i);
        auto byte = static_cast<unsigned char>(text[i]);
        i += shiftjis::isLeadByte(byte) ? 2 : 1;
    }
    starts.insert(text.size());
    return starts;
}

// Lines as a caller breaks them: one run per line, the width reset for each.
std::vector<Line> breakLines(std::string& text, int width) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        Fixed left = width << 16;
        SInt32 offset = 1;
        auto rest = static_cast<SInt32>(text.size() - start);
        StyledLineBreakCode code =
            StyledLineBreak(text.data() + start, rest, 0, rest, 0, &left, &offset);
        if (code == smBreakOverflow) {
            lines.push_back({start, text.size()});
            break;
        }
        if (offset <= 0) {
            ADD_FAILURE() << "no progress at " << start;
            break;
        }
        lines.push_back({start, start + static_cast<std::size_t>(offset)});
        start += static_cast<std::size_t>(offset);
    }
    return lines;
}

short inkedWidth(const std::string& text, Line line) {
    std::size_t end = line.end;
    while (end > line.start && text[end - 1] == ' ') --end;
    return TextWidth(text.data(), static_cast<short>(line.start),
                     static_cast<short>(end - line.start));
}

class LongJapaneseText : public ::testing::TestWithParam<int> {};

TEST_P(LongJapaneseText, BreaksIntoLinesThatFitAndCoverIt) {
    TextTestPort port;
    std::string text = kJapanese;
    int width = GetParam();
    std::vector<Line> lines = breakLines(text, width);
    std::set<std::size_t> starts = characterStarts(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().start, 0u);
    EXPECT_EQ(lines.back().end, text.size());
    EXPECT_GT(lines.size(), std::size_t(TextWidth(text.data(), 0, short(text.size())) / width));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (i > 0) {
            EXPECT_EQ(line.start, lines[i - 1].end) << "line " << i << " follows on";
        }
        EXPECT_TRUE(starts.count(line.end)) << "line " << i << " ends inside a character";
        EXPECT_LE(inkedWidth(text, line), width)
            << "line " << i << ": " << hex(text.substr(line.start, 8));
        std::string next = text.substr(line.end, 2);
        for (const char* closing : {"、", "。", "」"}) {
            EXPECT_NE(next, sjis(closing)) << "line " << i + 1 << " starts with " << closing;
        }
        EXPECT_NE(text.substr(line.end - std::min<std::size_t>(2, line.end), 2), sjis("「"))
            << "line " << i << " ends with an opening bracket";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, LongJapaneseText, ::testing::Values(60, 97, 150, 233));

TEST(StyledLineBreak, RunThatFitsOverflowsAndTakesItsWidth) {
    TextTestPort port;
    std::string text = sjis("短いメモ");
    Fixed left = 200 << 16;
    SInt32 offset = 1;
    EXPECT_EQ(StyledLineBreak(text.data(), 8, 0, 8, 0, &left, &offset), smBreakOverflow);
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(left, (200 - TextWidth(text.data(), 0, 8)) << 16);
}

TEST(StyledLineBreak, WordWithoutBreaksIsCutAtTheLastCharacterThatFits) {
    TextTestPort port;
    std::string word = "abcdefghijklmnopqrstuvwxyz0123456789";
    Fixed left = 50 << 16;
    SInt32 offset = 1;
    auto length = static_cast<SInt32>(word.size());
    EXPECT_EQ(StyledLineBreak(word.data(), length, 0, length, 0, &left, &offset), smBreakChar);
    ASSERT_GT(offset, 0);
    EXPECT_LE(TextWidth(word.data(), 0, static_cast<short>(offset)), 50);
    EXPECT_GT(TextWidth(word.data(), 0, static_cast<short>(offset + 1)), 50);
}

TEST(StyledLineBreak, NarrowLineStillTakesOneCharacter) {
    TextTestPort port;
    std::string text = sjis("漢字");
    Fixed left = 3 << 16;
    SInt32 offset = 1;
    EXPECT_EQ(StyledLineBreak(text.data(), 4, 0, 4, 0, &left, &offset), smBreakChar);
    EXPECT_EQ(offset, 2) << "one whole two-byte character";
}

TEST(StyledLineBreak, LaterRunWhoseWordDoesNotFitBreaksAtItsStart) {
    TextTestPort port;
    std::string text = "abcdefghij";
    Fixed left = 20 << 16;
    SInt32 offset = 0;
    EXPECT_EQ(StyledLineBreak(text.data(), 10, 0, 10, 0, &left, &offset), smBreakWord);
    EXPECT_EQ(offset, 0);
}

TEST(StyledLineBreak, SpacesAtTheBreakHangPastTheWidth) {
    TextTestPort port;
    std::string text = "memo   pad";
    short word = TextWidth(text.data(), 0, 4);
    Fixed left = word << 16;
    SInt32 offset = 1;
    EXPECT_EQ(StyledLineBreak(text.data(), 10, 0, 10, 0, &left, &offset), smBreakWord);
    EXPECT_EQ(offset, 7) << "the spaces stay on the line";
}

TEST(StyledLineBreak, MeasuresOnlyTheStyleRun) {
    TextTestPort port;
    std::string text = sjis("前置きメモ帳後書き");
    short run = TextWidth(text.data(), 6, 6);
    Fixed left = run << 16;
    SInt32 offset = 1;
    EXPECT_EQ(StyledLineBreak(text.data(), 18, 6, 12, 0, &left, &offset), smBreakOverflow);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(offset, 12);
}

// The breaker measures only as far as a line can reach; characters without width must not
// make it stop short.
TEST(StyledLineBreak, ManyCharactersWithoutWidthStillReachTheBreak) {
    TextTestPort port;
    std::string text = "a" + std::string(400, '\x01') + " bcdef ghijk";
    short line = TextWidth(text.data(), 0, static_cast<short>(text.size() - 5));
    Fixed left = line << 16;
    SInt32 offset = 1;
    auto length = static_cast<SInt32>(text.size());
    EXPECT_EQ(StyledLineBreak(text.data(), length, 0, length, 0, &left, &offset), smBreakWord);
    EXPECT_EQ(offset, length - 5) << "after \"bcdef \", past the characters without width";
}

}  // namespace
