#include "Tools/qvtext/ChunkReader.h"

#include <gtest/gtest.h>

#include <istream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#include "Support/LabelledCase.h"
#include "Support/Tools/qvtext/CaseName.h"

namespace qvtext {
namespace {

using qvtest::PrintTo;

using namespace std::literals;

// One character of a sample text, with the ISO-2022-JP shift in force after it.
struct Character {
    std::string bytes;
    std::string shiftAfter = {};
};

struct Sample {
    const char* label;
    Encoding encoding;
    std::vector<Character> characters;
};

// "A日本ｶ＝表あ" and a pictogram code in Shift-JIS: 0x81 0x81 has a trail byte in the lead
// range and 0x95 0x5C a trail byte in the ASCII range, which a backward scan misreads.
const Sample kShiftJIS{"sjis",
                       Encoding::ShiftJIS,
                       {{"A"},
                        {"\x93\xfa"},
                        {"\x96\x7b"},
                        {"\xb6"},
                        {"\x81\x81"},
                        {"\x95\x5c"},
                        {"\x82\xa0"},
                        {"\xf0\x40"},
                        {"\n"}}};
const Sample kUTF8{"utf8",
                   Encoding::UTF8,
                   {{"A"},
                    {"\xe6\x97\xa5"},
                    {"\xc3\xa9"},
                    {"\xf0\x9f\x98\x80"},
                    {"\xef\xbd\xb6"},
                    {"\xee\x80\x80"},
                    {"\n"}}};
const Sample kUTF16{"utf16 with a little-endian mark",
                    Encoding::UTF16,
                    {{"\xff\xfe"}, {"A\0"s}, {"\xe5\x65"}, {"\x3d\xd8\x00\xde"s}, {"\n\0"s}}};
const Sample kUTF16BE{
    "utf16be", Encoding::UTF16BE, {{"\0A"s}, {"\xd8\x3d\xde\x00"s}, {"\x65\xe5"}, {"\xfe\xff"}}};
const Sample kJIS{"jis",
                  Encoding::ISO2022JP,
                  {{"\x1b$B", "\x1b$B"},
                   {"\x46\x7c", "\x1b$B"},
                   {"\x4b\x5c", "\x1b$B"},
                   // An escape byte as the second of two is no escape.
                   {"\x46\x1b", "\x1b$B"},
                   {"\x1b(B", "\x1b(B"},
                   {"A", "\x1b(B"},
                   {"\x1b(I", "\x1b(I"},
                   {"\x36", "\x1b(I"},
                   {"\x1b$B", "\x1b$B"},
                   {"\x24\x22", "\x1b$B"},
                   {"\n", "\x1b$B"},
                   {"\x1b(B", "\x1b(B"},
                   {"z", "\x1b(B"}}};

class ChunkReaderCuts : public testing::TestWithParam<Sample> {};

// Every chunk size from one byte to more than the whole text puts the chunk ends at every
// position inside and between the characters.
TEST_P(ChunkReaderCuts, PiecesHoldWholeCharactersWhereverChunksEnd) {
    const Sample& sample = GetParam();
    std::string text;
    std::set<std::size_t> boundaries{0};
    std::vector<std::string> shiftAt{""};  // by character boundary, in order
    for (const Character& character : sample.characters) {
        text += character.bytes;
        boundaries.insert(text.size());
        shiftAt.push_back(character.shiftAfter);
    }
    for (std::size_t chunkSize = 1; chunkSize <= text.size() + 1; ++chunkSize) {
        SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
        std::istringstream in(text);
        ChunkReader reader(in, sample.encoding, chunkSize);
        std::string joined;
        while (const auto piece = reader.next()) {
            EXPECT_FALSE(piece->incomplete);
            EXPECT_EQ(piece->offset, joined.size()) << "offset of the piece";
            EXPECT_FALSE(piece->bytes.empty());
            EXPECT_LT(piece->bytes.size(), chunkSize + 4) << "a piece is a chunk and a carry";
            const auto index = std::distance(boundaries.begin(), boundaries.find(joined.size()));
            EXPECT_EQ(piece->start.shiftSequence(), shiftAt[index]) << "shift at " << joined.size();
            joined += piece->bytes;
            EXPECT_TRUE(boundaries.contains(joined.size())) << "cut at " << joined.size();
        }
        EXPECT_EQ(joined, text);
    }
}

INSTANTIATE_TEST_SUITE_P(ByEncoding, ChunkReaderCuts,
                         testing::Values(kShiftJIS, kUTF8, kUTF16, kUTF16BE, kJIS), CaseName());

struct TruncatedCase {
    const char* label;
    Encoding encoding;
    std::string text;
    std::size_t lastOffset;
};

class ChunkReaderEnd : public testing::TestWithParam<TruncatedCase> {};

TEST_P(ChunkReaderEnd, CharacterCutShortByTheEndComesAloneAndIncomplete) {
    const TruncatedCase& c = GetParam();
    std::istringstream in(c.text);
    ChunkReader reader(in, c.encoding, 2);
    std::optional<Piece> last;
    while (auto piece = reader.next()) {
        EXPECT_FALSE(last && last->incomplete) << c.label << ": nothing after the incomplete piece";
        last = piece;
        last->bytes = {};  // the view lasts only until the next call
    }
    ASSERT_TRUE(last) << c.label;
    EXPECT_TRUE(last->incomplete) << c.label;
    EXPECT_EQ(last->offset, c.lastOffset) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    ByEncoding, ChunkReaderEnd,
    testing::Values(TruncatedCase{"sjis lead byte", Encoding::ShiftJIS, "ab\x93", 2},
                    TruncatedCase{"utf8 three of four", Encoding::UTF8, "a\xf0\x9f\x98", 1},
                    TruncatedCase{"utf16 odd byte", Encoding::UTF16BE, "\0a\0"s, 2},
                    TruncatedCase{"utf16 high surrogate", Encoding::UTF16BE, "\0a\xd8\x3d"s, 2},
                    TruncatedCase{"jis escape", Encoding::ISO2022JP, "a\x1b$", 1},
                    TruncatedCase{"jis kanji half", Encoding::ISO2022JP, "\x1b$B\x46", 3}),
    CaseName());

TEST(ChunkReader, EmptyInputGivesNoPiece) {
    std::istringstream in("");
    ChunkReader reader(in, Encoding::UTF8, 4);
    EXPECT_FALSE(reader.next());
}

// Gives its bytes, then fails as a device does.
class FailingAfter : public std::streambuf {
public:
    explicit FailingAfter(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("device error"); }

private:
    std::string bytes_;
};

TEST(ChunkReader, AnInputThatFailsThrowsWhetherAnythingCameFirst) {
    for (const std::string& before : {""s, "ab"s}) {
        SCOPED_TRACE("bytes before the failure: " + std::to_string(before.size()));
        FailingAfter device(before);
        std::istream in(&device);
        ChunkReader reader(in, Encoding::UTF8, 4);
        EXPECT_THROW(reader.next(), std::system_error);
    }
}

}  // namespace
}  // namespace qvtext
