// qvtext pictograms: pictograms boxed however the input is cut into pieces, and the command
// as a user runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "Support/Tools/qvtext/ProcessRun.h"
#include "Tools/qvtext/FilterPipeline.h"
#include "Tools/qvtext/Output.h"
#include "Tools/qvtext/PictogramFilter.h"

namespace qvtext {
namespace {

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

TEST_F(QvtextPictograms, WithoutTheFormIsAUsageError) {
    const auto result = run({"pictograms", "--to", "utf8"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--to box is required"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace qvtext
