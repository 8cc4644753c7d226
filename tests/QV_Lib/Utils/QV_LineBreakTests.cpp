#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/TextDrawing.h"
#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"
#include "Support/ShiftJISText.h"

namespace {

// A current world drawing text in Osaka 12, the Japanese font.
class JapanesePort {
public:
    JapanesePort() {
        short osaka = 0;
        GetFNum(reinterpret_cast<ConstStr255Param>("\005Osaka"), &osaka);
        TextFont(osaka);
        TextSize(12);
    }

private:
    qdtest::TestWorld world_;
};

std::string show(const std::vector<QV_LineRec>& lines) {
    std::string out;
    for (const QV_LineRec& line : lines) {
        out += "[" + std::to_string(line.start) + ", " + std::to_string(line.end) + ") ";
    }
    return out.empty() ? "no lines" : out;
}

std::vector<QV_LineRec> breakLines(const std::string& text, int width, int* count = nullptr) {
    // A record left over from an earlier call, which the call must clear away.
    std::vector<QV_LineRec> lines{{-7, -7}};
    const int result = GetLineBreak(text.c_str(), width, lines);
    if (count) *count = result;
    EXPECT_EQ(result, static_cast<int>(lines.size())) << "the count answered";
    return lines;
}

struct LineEndCase {
    const char* label;
    std::string text;
    std::vector<QV_LineRec> expected;
};

const LineEndCase kLineEndCases[] = {
    {"CR LF, CR and LF each end a line", "a\r\nb\rc\n", {{0, 1}, {3, 4}, {5, 6}}},
    {"two CRs give an empty line between", "ab\r\rcd", {{0, 2}, {3, 3}, {4, 6}}},
    {"two LFs give an empty line between", "ab\n\ncd", {{0, 2}, {3, 3}, {4, 6}}},
    {"LF CR is two line ends", "ab\n\rcd", {{0, 2}, {3, 3}, {4, 6}}},
    {"a line end alone is one empty line", "\r\n", {{0, 0}}},
    {"text without a line end is one line", "abc", {{0, 3}}},
    {"a CR as a two-byte character's second byte", "\x81\rab\rc", {{0, 4}, {5, 6}}},
    {"an LF as a two-byte character's second byte", "a\x81\nb", {{0, 4}}},
    {"a first byte at the very end", "ab\r\x81", {{0, 2}, {3, 4}}},
    {"an empty text", "", {}},
};

TEST(GetLineBreak, LineEndsSplitTheTextIntoRecords) {
    JapanesePort port;
    for (const LineEndCase& c : kLineEndCases) {
        int count = -1;
        EXPECT_EQ(show(breakLines(c.text, 1000, &count)), show(c.expected)) << c.label;
        EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.label;
    }
}

TEST(GetLineBreak, NullTextHasNoLines) {
    JapanesePort port;
    std::vector<QV_LineRec> lines{{-7, -7}};
    EXPECT_EQ(GetLineBreak(nullptr, 100, lines), 0);
    EXPECT_TRUE(lines.empty());
}

// The offsets where characters start, the text's end included.
std::set<SInt32> characterStarts(const std::string& text) {
    std::set<SInt32> starts;
    for (SInt32 at = 0; at < static_cast<SInt32>(text.size());) {
        starts.insert(at);
        const bool first =
            CharacterByteType(const_cast<char*>(text.data()), at, smSystemScript) == smFirstByte;
        at += first ? 2 : 1;
    }
    starts.insert(static_cast<SInt32>(text.size()));
    return starts;
}

std::string between(const std::string& text, SInt32 from, SInt32 to) {
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// A line's width without the spaces at its end, which the breaker lets hang past the width.
int inkedWidth(const std::string& text, const QV_LineRec& line) {
    SInt32 end = line.end;
    const std::string ideographicSpace = "\x81\x40";
    for (;;) {
        if (end > line.start && text[end - 1] == ' ') {
            --end;
        } else if (end - line.start >= 2 && between(text, end - 2, end) == ideographicSpace &&
                   characterStarts(between(text, line.start, end)).count(end - 2 - line.start)) {
            end -= 2;
        } else {
            break;
        }
    }
    return TextWidth(text.data(), static_cast<short>(line.start),
                     static_cast<short>(end - line.start));
}

// Checks that the lines cover the text in order, each gap a single line end, that no line
// starts or ends inside a two-byte character and that each fits the width; answers the
// number of lines that wrapped rather than ended at a line end.
int checkLines(const std::string& text, const std::vector<QV_LineRec>& lines, int width) {
    const std::set<SInt32> starts = characterStarts(text);
    const std::set<std::string> lineEnds = {"\r\n", "\r", "\n"};
    int wrapped = 0;
    SInt32 previousEnd = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QV_LineRec& line = lines[i];
        const std::string where = "width " + std::to_string(width) + ", line " + std::to_string(i) +
                                  " " + hex(between(text, line.start, line.end));
        EXPECT_TRUE(starts.count(line.start) && starts.count(line.end))
            << where << ": a boundary inside a two-byte character";
        EXPECT_LE(inkedWidth(text, line), width) << where;
        if (i > 0 && line.start == previousEnd) {
            ++wrapped;
        } else if (i > 0) {
            EXPECT_TRUE(lineEnds.count(between(text, previousEnd, line.start)))
                << where << ": the gap before it is not one line end";
        } else {
            EXPECT_EQ(line.start, 0) << where;
        }
        previousEnd = line.end;
    }
    EXPECT_EQ(previousEnd, static_cast<SInt32>(text.size())) << "width " << width;
    return wrapped;
}

const std::string kParagraphs[] = {
    sjis("携帯電話のデータを管理するアプリケーションには、思い付いたことを書き留めるための小さな"
         "道具が付いている。メモ帳は文字を入力するだけでなく、絵文字や半角カタカナ（ｶﾀｶﾅ）も扱える"
         "。"),
    sjis("長い文章を画面の幅に合わせて折り返すとき、行の先頭に句読点や閉じ括弧が来ないように気を"
         "付けなければならない。これを禁則処理と呼ぶ。「例えば、このような括弧の中の文章」も正しく"
         "折り返される。"),
    sjis("Linux の上で動かすために、描画には Cairo と Pango を使い、文字コードの変換には ICU を"
         "使っている。Shift-JIS の二バイト文字は決して途中で切られない。"),
    sjis("　全角の空白で始まる段落もある。最後の段落は改行で終わらない。"),
};

const std::string kJapaneseText =
    kParagraphs[0] + "\r\n" + kParagraphs[1] + "\r" + kParagraphs[2] + "\n\n" + kParagraphs[3];

TEST(GetLineBreak, JapaneseTextWrapsToFitEachWidth) {
    JapanesePort port;
    for (const std::string& paragraph : kParagraphs) ASSERT_NE(paragraph, "(unencodable)");
    for (int width : {40, 97, 150, 333}) {
        const std::vector<QV_LineRec> lines = breakLines(kJapaneseText, width);
        const int wrapped = checkLines(kJapaneseText, lines, width);
        EXPECT_GT(wrapped, 0) << "width " << width << " wraps the paragraphs";
        // Where a line wraps before Japanese text it is filled: the line rules push at most a
        // character or two on to the next line (a Latin word may take more).
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const SInt32 next = lines[i + 1].start;
            if (next != lines[i].end || static_cast<unsigned char>(kJapaneseText[next]) < 0x80) {
                continue;
            }
            EXPECT_GT(inkedWidth(kJapaneseText, lines[i]), width / 2)
                << "width " << width << ", line " << i << " wrapped early: "
                << hex(between(kJapaneseText, lines[i].start, lines[i + 1].end));
        }
    }
}

TEST(GetLineBreak, AWideEnoughWidthKeepsTheHardLines) {
    JapanesePort port;
    const std::vector<QV_LineRec> lines = breakLines(kJapaneseText, 5000);
    EXPECT_EQ(checkLines(kJapaneseText, lines, 5000), 0);
    EXPECT_EQ(lines.size(), 5u) << "four paragraphs and the empty line between two of them: "
                                << show(lines);
}

// Every word of the text fits the width, so each line ends after a space.
TEST(GetLineBreak, ALongLineWithoutLineEndsWrapsAtWordsWithoutGaps) {
    JapanesePort port;
    const std::string text =
        "The memo tool keeps short notes and wraps them at word boundaries "
        "to the width of the pane it is shown in.";
    const std::vector<QV_LineRec> lines = breakLines(text, 90);
    EXPECT_EQ(checkLines(text, lines, 90), static_cast<int>(lines.size()) - 1) << show(lines);
    EXPECT_GT(lines.size(), 3u);
    for (const QV_LineRec& line : lines) {
        EXPECT_TRUE(line.end == static_cast<SInt32>(text.size()) || text[line.end - 1] == ' ')
            << "a break inside a word: " << between(text, line.start, line.end);
    }
}

// The breaker lets the spaces at a line's end hang past the width, so a line that fits but for
// its last space stays one line, with no empty line after it.
TEST(GetLineBreak, ASpaceHangingPastTheWidthStaysOnItsLine) {
    JapanesePort port;
    const std::string text = "memo tool ";
    const int width = TextWidth(text.data(), 0, static_cast<short>(text.size() - 1));
    ASSERT_LT(width, TextWidth(text.data(), 0, static_cast<short>(text.size())));
    EXPECT_EQ(show(breakLines(text, width)), show({{0, 10}}));
    EXPECT_EQ(show(breakLines(text + "\rnext", width)), show({{0, 10}, {11, 15}}));
}

// A width too narrow for any character still moves on by one character a line.
TEST(GetLineBreak, ANarrowWidthGivesACharacterALine) {
    JapanesePort port;
    const std::string text = sjis("日本語");
    for (int width : {1, 0, -5}) {
        EXPECT_EQ(show(breakLines(text, width)), show({{0, 2}, {2, 4}, {4, 6}})) << width;
    }
}

}  // namespace
