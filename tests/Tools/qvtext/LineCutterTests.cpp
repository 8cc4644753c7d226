#include "Tools/qvtext/LineCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/Tools/qvtext/CaseName.h"
#include "Support/LabelledCase.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

struct CutCase {
    const char* label;
    std::string text;
    LongLines longLines;
    std::size_t expected;
    std::size_t from = 0;
};

class LineCutterCutPoint : public testing::TestWithParam<CutCase> {};

TEST_P(LineCutterCutPoint, EndsPiecesWhereNothingJoinsAcrossTheCut) {
    const CutCase& c = GetParam();
    EXPECT_EQ(LineCutter::cutPoint(c.text, c.from, c.longLines), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineCutterCutPoint,
    testing::Values(
        CutCase{"after the last LF", "ab\ncd\nef", LongLines::Keep, 6},
        CutCase{"after a CR LF", "ab\r\ncd", LongLines::Keep, 4},
        CutCase{"a CR at the end may be half a CR LF", "ab\ncd\r", LongLines::Keep, 3},
        CutCase{"after a lone CR with a byte after it", "ab\rcd", LongLines::Keep, 3},
        CutCase{"a CR after the last LF", "a\nb\rc", LongLines::Keep, 4},
        CutCase{"a kept line has no cut", "abcdef", LongLines::Keep, 0},
        CutCase{"a kept line ending in CR has none", "abc\r", LongLines::Keep, 0},
        CutCase{"a long line keeps its last character back", "abcdef", LongLines::Cut, 5},
        CutCase{"before a CR that ends a long line", "abc\r", LongLines::Cut, 3},
        CutCase{"a sound mark stays with its kana", "ab\xb6\xde", LongLines::Cut, 2},
        CutCase{"a semi-voiced mark too", "ab\xca\xdf", LongLines::Cut, 2},
        CutCase{"a sound mark after no kana may be cut off", "a\xde\xde", LongLines::Cut, 2},
        CutCase{"two-byte characters stay whole", "\x93\xfa\x96\x7b", LongLines::Cut, 2},
        CutCase{"second bytes in the first-byte range", "\x81\x81\x81\x81\x81\x81", LongLines::Cut,
                4},
        CutCase{"a second byte that reads as a sound mark", "\x83\xde\x83\xde", LongLines::Cut, 2},
        CutCase{"line ends before `from` are not looked for", "a\nbcd", LongLines::Keep, 0, 2},
        CutCase{"a CR at `from` is", "ab\rc", LongLines::Keep, 3, 2}),
    CaseName());

// Records the pieces it is handed and passes them on unchanged.
class PieceRecorder : public TextFilter, public Sink {
public:
    explicit PieceRecorder(LongLines longLines) : longLines_(longLines) {}
    LongLines longLines() const override { return longLines_; }
    void filter(std::string_view text, std::string& out) override {
        pieces.emplace_back(text);
        out += text;
    }
    void write(std::string_view bytes) override { written += bytes; }

    std::vector<std::string> pieces;
    std::string written;

private:
    LongLines longLines_;
};

// Lines of every kind, a CR LF, a lone CR, kana with sound marks, two-byte characters and a
// line longer than the small piece sizes.
const std::string kText =
    "ab\r\n\xb6\xde\xb7\xdf\r\r\n\n\x93\xfa\x96\x7b\xb6\xde\xb6\xde\xb6\xde\xb6\xde\xca\xdf"
    "\x81\x81xyz\rend\xb6";

TEST(LineCutter, PiecesJoinToTheTextAndEndOnlyWhereNothingJoinsAcross) {
    for (const LongLines longLines : {LongLines::Cut, LongLines::Keep}) {
        for (std::size_t pieceSize : {1, 2, 3, 5, 64}) {
            for (std::size_t writeSize = 1; writeSize <= kText.size(); ++writeSize) {
                SCOPED_TRACE("pieces of " + std::to_string(pieceSize) + ", writes of " +
                             std::to_string(writeSize) +
                             (longLines == LongLines::Keep ? ", lines kept" : ", lines cut"));
                PieceRecorder recorder(longLines);
                LineCutter cutter(recorder, recorder, pieceSize);
                for (std::size_t at = 0; at < kText.size(); at += writeSize) {
                    cutter.write(std::string_view(kText).substr(at, writeSize));
                }
                cutter.finish();
                ASSERT_EQ(recorder.written, kText);
                std::size_t end = 0;
                for (std::size_t i = 0; i + 1 < recorder.pieces.size(); ++i) {
                    const std::string& piece = recorder.pieces[i];
                    end += piece.size();
                    EXPECT_FALSE(piece.back() == '\r' && kText[end] == '\n')
                        << "a CR LF was split at " << end;
                    EXPECT_NE(kText[end], '\xde') << "a kana lost its sound mark at " << end;
                    EXPECT_NE(kText[end], '\xdf') << "a kana lost its sound mark at " << end;
                    if (longLines == LongLines::Keep) {
                        EXPECT_TRUE(piece.back() == '\n' || kText[end - 1] == '\r')
                            << "a kept line was cut at " << end;
                    }
                }
            }
        }
    }
}

TEST(LineCutter, EachInputEndsItsOwnLastLine) {
    PieceRecorder recorder(LongLines::Keep);
    LineCutter cutter(recorder, recorder, 1);
    cutter.write("one\r");
    cutter.finish();
    cutter.write("\ntwo");
    cutter.finish();
    EXPECT_EQ(recorder.pieces, (std::vector<std::string>{"one\r", "\n", "two"}))
        << "the CR ends the first input, before the second one's LF";
}

}  // namespace
}  // namespace qvtext
