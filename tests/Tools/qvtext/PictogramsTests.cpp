// qvtext pictograms: pictograms boxed however the input is cut into pieces, and the command
// as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Support/Tools/qvtext/ProcessRun.h"
#include "Tools/qvtext/EmojiMaps.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterPipeline.h"
#include "Tools/qvtext/Output.h"
#include "Tools/qvtext/PictogramFilter.h"

namespace qvtext {
namespace {

using namespace std::literals;

// Every carrier's pictograms among kanji, kana and letters, with a pictogram's bytes also
// standing as a kanji's trail byte and the next character's lead byte (\x88\xF8 \x9F...).
const std::string kMail =
    "\x93\xfa\x96\x7b\xf8\x9f"
    "A\xf6\x59\xf1\x40\r\n"
    "\x88\xf8\x9f"
    "B\xf0\x40\xf9\xfc\xb6\n"
    "\xf5\xea\x82\xa0\xf0\xd9";
const std::string kBoxed =
    "\x93\xfa\x96\x7b\x81\xa0"
    "A\x81\xa0\x81\xa0\r\n"
    "\x88\xf8\x9f"
    "B\x81\xa0\x81\xa0\xb6\n"
    "\x81\xa0\x82\xa0\x81\xa0";

std::string filtered(const std::string& input, std::size_t chunkSize) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    PictogramFilter filter;
    FilterPipeline pipeline({.chunkSize = chunkSize}, "pictograms", filter, output);
    std::istringstream in(input);
    pipeline.run(in, "mail.txt");
    pipeline.finish();
    output.commit();
    return out.str();
}

TEST(PictogramFilter, BoxesEveryPictogramForEveryChunkSize) {
    for (std::size_t chunk = 1; chunk <= kMail.size() + 1; ++chunk) {
        ASSERT_EQ(filtered(kMail, chunk), kBoxed) << "in chunks of " << chunk;
    }
}

class Unchanged : public TextFilter {
public:
    void filter(std::string_view text, std::string& out) override { out += text; }
};

struct Mapped {
    std::string output;
    std::string error;
};

Mapped mapped(const FilterSettings& settings, const std::string& input) {
    std::ostringstream out;
    Output output(std::nullopt, out);
    Unchanged filter;
    FilterPipeline pipeline(settings, "pictograms", filter, output);
    std::istringstream in(input);
    try {
        pipeline.run(in, "memo.txt");
        pipeline.finish();
        output.commit();
        return {out.str(), ""};
    } catch (const InputError& error) {
        return {out.str(), error.what()};
    }
}

// docomo's sun, keycap # and one code of its set that Unicode gives no emoji (F9B1), among
// kana; au's sun and flag; a J-Phone code (F140, SoftBank's F941).
TEST(PictogramEmoji, EachCarriersPictogramsBecomeTheirEmojiForEveryChunkSize) {
    const struct {
        int set;
        std::string sjis;
        std::string utf8;
    } cases[] = {
        {0, "\x82\xa0\xf8\x9f#\xf9\x85\n", "あ\u2600##\uFE0F\u20E3\n"},
        {1, "\xf6\x60\xf6\xa5", "\u2600\U0001F1EF\U0001F1F5"},
        {2, "A\xf1\x40", "A\U0001F466"},
        {3, "\xf8\x9f", "\u2600"},
    };
    for (const auto& c : cases) {
        const PictogramsToEmoji toEmoji(c.set, std::nullopt);
        const EmojiToPictograms fromEmoji(c.set, std::nullopt);
        for (std::size_t chunk = 1; chunk <= c.utf8.size() + 1; ++chunk) {
            const Mapped there =
                mapped({.to = Encoding::UTF8, .chunkSize = chunk, .writeMap = &toEmoji}, c.sjis);
            ASSERT_EQ(there.output, c.utf8)
                << "set " << c.set << ", chunks of " << chunk << ": " << there.error;
            const Mapped back =
                mapped({.from = Encoding::UTF8, .chunkSize = chunk, .readMap = &fromEmoji}, c.utf8);
            ASSERT_EQ(back.output, c.sjis)
                << "set " << c.set << ", back in chunks of " << chunk << ": " << back.error;
        }
    }
}

TEST(PictogramEmoji, WithoutAMappingIsAnErrorNamingItOrTheFallback) {
    const PictogramsToEmoji docomo(0, std::nullopt);
    const Mapped refused = mapped({.to = Encoding::UTF8, .writeMap = &docomo}, "ab\xf9\xb1");
    EXPECT_EQ(refused.output, "ab");
    EXPECT_EQ(refused.error,
              "memo.txt (pictograms output): docomo pictogram F9B1 (F9 B1) at byte 2, line 1 has "
              "no Unicode emoji; --fallback box, geta, question or name replaces it");
    const PictogramsToEmoji named(0, Fallback::Name);
    EXPECT_EQ(mapped({.to = Encoding::UTF8, .writeMap = &named}, "\xf9\xb1").output,
              "[docomo pictogram F9B1]");

    const EmojiToPictograms au(1, std::nullopt);
    const Mapped keycap = mapped({.from = Encoding::UTF8, .readMap = &au}, "x\n#\uFE0F\u20E3");
    EXPECT_EQ(keycap.output, "x\n");
    EXPECT_EQ(keycap.error,
              "memo.txt: emoji NUMBER SIGN + COMBINING ENCLOSING KEYCAP (23 EF B8 8F E2 83 A3) at "
              "byte 2, line 2 has no au pictogram; --fallback box, geta, question or name "
              "replaces it");
    for (const auto& [fallback, expected] :
         {std::pair{Fallback::Name, "[U+1F600]"s}, std::pair{Fallback::Box, "\x81\xa0"s},
          std::pair{Fallback::Question, "?"s}}) {
        const EmojiToPictograms replacing(1, fallback);
        EXPECT_EQ(mapped({.from = Encoding::UTF8, .readMap = &replacing}, "\U0001F600").output,
                  expected)
            << "an emoji that no carrier's table has, named by its code point";
    }
    const EmojiToPictograms docomoNamed(0, Fallback::Name);
    EXPECT_EQ(
        mapped({.from = Encoding::UTF8, .readMap = &docomoNamed}, "\U0001F1EF\U0001F1F5").output,
        "[REGIONAL INDICATOR SYMBOL LETTER J + REGIONAL INDICATOR SYMBOL LETTER P]")
        << "an emoji of another carrier's table, by its Unicode name";
    EXPECT_EQ(mapped({.from = Encoding::UTF8, .readMap = &au}, "12#").output, "12#")
        << "digits that make no keycap stay digits";
}

class QvtextPictograms : public testing::Test {
protected:
    std::string home_ = std::getenv("HOME");
    program::ProcessResult run(const std::vector<std::string>& args) {
        return program::runQvtext(args, "", home_);
    }
};

TEST_F(QvtextPictograms, WritesTheBoxedTextInTheInputsEncodingOrAnother) {
    program::writeFile(home_ + "/mail.txt", kMail);
    const auto same = run({"pictograms", "--to", "box", "mail.txt"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, kBoxed);

    program::writeFile(home_ + "/memo.txt",
                       "\xf8\x9f"
                       "memo\xf0\x40\n");
    const auto utf8 = run({"pictograms", "--to", "utf8", "--to", "box", "memo.txt"});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.out, "□memo□\n");
}

TEST_F(QvtextPictograms, TakesPrivateUseCharactersOfUTF8InputAsPictograms) {
    program::writeFile(home_ + "/memo.utf8", "晴れ\uE000\uE757\n");
    const auto result = run({"pictograms", "--from", "utf8", "--to", "box", "memo.utf8"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "晴れ□□\n");
}

TEST_F(QvtextPictograms, ListsACarriersTableAndConvertsFiles) {
    const auto list = run({"pictograms", "--list", "--carrier", "SoftBank"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(list.out.starts_with("F140\t\U0001F466\tBOY\n")) << list.out.substr(0, 60);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 480) << "every code of the set";

    program::writeFile(home_ + "/memo.txt", "\xf8\x9f\n");
    const auto utf16 =
        run({"pictograms", "--to", "emoji", "--to", "utf16le", "--carrier", "docomo", "memo.txt"});
    EXPECT_EQ(utf16.status, 0) << utf16.err;
    EXPECT_EQ(utf16.out, "\x00\x26\n\x00"s);
}

TEST_F(QvtextPictograms, WithoutTheFormIsAUsageError) {
    const auto result = run({"pictograms", "--to", "utf8"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--to box|emoji or --from emoji is required"), std::string::npos)
        << result.err;
    const auto carrierless = run({"pictograms", "--to", "emoji"});
    EXPECT_EQ(carrierless.status, 2);
    EXPECT_NE(carrierless.err.find("--carrier docomo|au|softbank|willcom is required"),
              std::string::npos)
        << carrierless.err;
    EXPECT_EQ(run({"pictograms", "--to", "emoji", "--to", "sjis", "--carrier", "au"}).status, 2)
        << "emoji need Unicode output";
    EXPECT_EQ(run({"pictograms", "--to", "emoji", "--carrier", "tu-ka", "--fallback", "x"}).status,
              2);
}

}  // namespace
}  // namespace qvtext
