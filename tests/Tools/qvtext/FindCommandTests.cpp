// qvtext find through the command line: grep's lines, names, columns and statuses, the
// ignore classes, matches over line ends, backward order, encodings, and the streaming search
// held to a whole-text model across the pieces it keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Support/Tools/qvtext/ProcessRun.h"
#include "Tools/qvtext/Cli.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/MatchFinder.h"

namespace qvtext {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class FindCommand : public testing::Test {
protected:
    std::string home_ = std::getenv("HOME");
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = home_ + "/" + name;
        program::writeFile(path, bytes);
        return path;
    }
    static Outcome find(std::vector<std::string_view> args, const std::string& input = "") {
        args.insert(args.begin(), "find");
        std::istringstream in(input);
        std::ostringstream out, err;
        Console console{in, out, err};
        const int status = run(args, console);
        return {status, out.str(), err.str()};
    }
};

const std::string kBox = "\xF0\x40";            // a pictogram
const std::string kTokyo = "\x93\x8C\x8B\x9E";  // 東京 in Shift-JIS

TEST_F(FindCommand, PrintsEachLineAMatchTouchesOnceAsGrepDoes) {
    const std::string memo = file("memo.txt", "one\nab ab\nnone\nxab\n");
    EXPECT_EQ(find({"ab", memo}).out, "2:ab ab\n4:xab\n");
    const std::string other = file("other.txt", "ab\n");
    const Outcome two = find({"ab", memo, other});
    EXPECT_EQ(two.out, memo + ":2:ab ab\n" + memo + ":4:xab\n" + other + ":1:ab\n");
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(find({"ab"}, "cab\n").out, "1:cab\n") << "standard input";
    EXPECT_EQ(find({"-c", "ab", memo, other}).out, memo + ":3\n" + other + ":1\n")
        << "--count counts matches, not lines";
}

TEST_F(FindCommand, ColumnsCountBytesAsPrintedAndCharacters) {
    const std::string line = kTokyo + kBox + "ab " + kTokyo;
    const std::string memo = file("memo.txt", line + "\n");
    EXPECT_EQ(find({"--columns", "ab", memo}).out, "1:7:4:" + line + "\n");
    EXPECT_EQ(find({"--columns", "--to", "utf8", "ab", memo}).out, "1:10:4:東京\uE000ab 東京\n")
        << "in UTF-8, 東京 and the pictogram take 9 bytes";
    EXPECT_EQ(find({"--columns", "東京", memo}).out, "1:1:1:" + line + "\n")
        << "the key is read as UTF-8";
}

TEST_F(FindCommand, EachIgnoreClassPassesOverItsCharactersOnly) {
    const struct {
        const char* label;
        std::string text;
        std::string_view classes;
        bool found;
    } cases[] = {
        {"space: a space", "090 1234", "space", true},
        {"space: a tab", "090\t1234", "space", true},
        {"space: the full-width space",
         "090\x81\x40"
         "1234",
         "space", true},
        {"space: not a hyphen", "090-1234", "space", false},
        {"punct: a hyphen", "090-1234", "punct", true},
        {"punct: brackets", "(090)1234", "punct", true},
        {"punct: not a comma", "090,1234", "punct", false},
        {"punct: not a space", "090 1234", "punct", false},
        {"punct: not the full-width hyphen",
         "090\x81\x7C"
         "1234",
         "punct", false},
        {"pictograms: one", "090" + kBox + "1234", "pictograms", true},
        {"pictograms: the last code",
         "090\xF9\xFC"
         "1234",
         "pictograms", true},
        {"pictograms: not a space", "090 1234", "pictograms", false},
        {"all three", "(090)" + kBox + " - 1234", "punct,space,pictograms", true},
    };
    for (const auto& c : cases) {
        const Outcome outcome = find({"--ignore", c.classes, "0901234"}, c.text + "\n");
        EXPECT_EQ(outcome.out, c.found ? "1:" + c.text + "\n" : "") << c.label;
        EXPECT_EQ(outcome.status, c.found ? 0 : 1) << c.label;
    }
}

TEST_F(FindCommand, AMatchMayRunOverLineEndsAndPrintsEveryLineItTouches) {
    const std::string text = "tel 090\r\n1234 and 0901\n234\n";
    EXPECT_EQ(find({"--ignore", "space", "--columns", "0901234"}, text).out,
              "1:5:5:tel 090\n2:1:1:1234 and 0901\n3:1:1:234\n")
        << "line 2 is told once, for the match that began on line 1";
    EXPECT_EQ(find({"--ignore", "space", "--backward", "--columns", "0901234"}, text).out,
              "2:10:10:1234 and 0901\n3:1:1:234\n1:5:5:tel 090\n");
}

TEST_F(FindCommand, BackwardTakesTheRightmostMatchesFirst) {
    EXPECT_EQ(find({"--columns", "aa"}, "aaa\n").out, "1:1:1:aaa\n");
    EXPECT_EQ(find({"--columns", "--backward", "aa"}, "aaa\n").out, "1:2:2:aaa\n");
    EXPECT_EQ(find({"-c", "--backward", "ab"}, "ab\nab ab\n").out, "3\n");
}

TEST_F(FindCommand, AMatchNeverSplitsACharacter) {
    EXPECT_EQ(find({"-c", "\\"}, "\x83\x5C\\\n").out, "1\n") << "only the backslash after ソ";
    EXPECT_EQ(find({"-c", "--backward", "\\"}, "\\\x83\x5C\n").out, "1\n");
}

TEST_F(FindCommand, ReadsAndPrintsInTheInputsEncodingOrThatOfTo) {
    EXPECT_EQ(find({"--from", "utf8", "東京"}, "東京都\n").out, "1:東京都\n");
    EXPECT_EQ(find({"--from", "utf16le", "ab"}, std::string("a\0b\0\n\0", 6)).out, "1:ab\n")
        << "UTF-16 input prints UTF-8";
    EXPECT_EQ(find({"--to", "utf8", "ab"}, kTokyo + "ab\n").out, "1:東京ab\n");
    const Outcome jis = find({"--to", "jis", "ab"}, kTokyo + "ab\n" + kTokyo + "\n");
    EXPECT_EQ(jis.out, "1:\x1B$BEl5~\x1B(Bab\n") << "each line back in ASCII before its end";
}

TEST_F(FindCommand, ExitsTwoForAnErrorAfterSearchingTheOtherInputs) {
    const std::string good = file("good.txt", "ab\n");
    const std::string bad = file("bad.txt", "ab\n\x81\n");
    const Outcome outcome = find({"ab", home_ + "/missing.txt", bad, good});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, bad + ":1:ab\n" + good + ":1:ab\n")
        << "what came before the bad byte is searched";
    EXPECT_NE(outcome.err.find("missing.txt"), std::string::npos);
    EXPECT_NE(outcome.err.find("bad.txt"), std::string::npos);
    EXPECT_EQ(find({"zz", good}).status, 1);
}

TEST_F(FindCommand, UsageErrorsExitTwo) {
    const struct {
        const char* label;
        std::vector<std::string_view> args;
        std::string_view message;
    } cases[] = {
        {"no key", {}, "find: KEY is required"},
        {"empty key", {""}, "find: KEY is empty"},
        {"unknown class",
         {"--ignore", "space,digits", "a"},
         "find: unknown class 'digits' for --ignore (known: punct, space, pictograms)"},
        {"a key Shift-JIS lacks", {"\U0001F600"}, "find: KEY holds a character Shift-JIS lacks"},
        {"a key that is not UTF-8", {"\xFF"}, "find: KEY is not valid UTF-8"},
        {"UTF-16 output",
         {"--to", "utf16", "a"},
         "find: --to cannot be UTF-16: the lines follow names and numbers in ASCII"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = find(c.args, "a\n");
        EXPECT_EQ(outcome.status, kExitUsage) << c.label;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                  "qvtext: " + std::string(c.message))
            << c.label;
    }
}

using Told = std::vector<std::pair<std::uint64_t, std::size_t>>;

// The matches and lines a whole-text search tells, worked out without the finder: the text's
// kept bytes (all but spaces, hyphens, line ends and pictograms), the key tried at each,
// leftmost first.
std::uint64_t model(const std::string& text, const std::string& key, Told& told) {
    std::vector<std::size_t> kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t width = byte >= 0x81 ? 2 : 1;
        if (byte != ' ' && byte != '-' && byte != '\n' && byte < 0xF0) {
            for (std::size_t i = 0; i < width; ++i) kept.push_back(at + i);
        }
        at += width;
    }
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '\n') lineStarts.push_back(at + 1);
    }
    const auto lineOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(
            std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin() -
            1);
    };
    std::uint64_t matches = 0;
    for (std::size_t first = 0; first + key.size() <= kept.size();) {
        bool same = true;
        for (std::size_t k = 0; k < key.size() && same; ++k) same = text[kept[first + k]] == key[k];
        if (!same) {
            ++first;
            continue;
        }
        const std::size_t start = kept[first];
        const std::size_t end = kept[first + key.size() - 1] + 1;
        for (std::size_t line = lineOf(start); line <= lineOf(end - 1); ++line) {
            if (!told.empty() && told.back().first >= line + 1) continue;
            told.emplace_back(line + 1, line == lineOf(start) ? start - lineStarts[line] : 0);
        }
        ++matches;
        first += key.size();
    }
    return matches;
}

TEST(MatchFinder, StreamingFindsWhatTheWholeTextHoldsWhereverItIsCut) {
    std::mt19937 random(7);
    // Now and then a match spans far more than the finder searches at once, across the line
    // end where it stops: the spaces before hold no line end, so it stops just after 09.
    const std::string kSpanning = std::string(70000, ' ') + "09\n" + std::string(70000, ' ') + "01";
    const std::string tokens[] = {"0", "9", "0", "1", "x", " ", "-", "\n", "\n\n\n", kBox, kTokyo};
    std::string text;
    while (text.size() < 1024 * 1024) {
        const std::size_t pick = random() % 4000;
        text += pick == 0 ? kSpanning : tokens[pick % std::size(tokens)];
    }
    text += "\n";
    const std::string key = "0901";
    const FindSettings settings{
        .key = key, .passedOver = {.blanks = true, .punctuation = true, .pictograms = true}};
    Told told;
    MatchFinder finder(
        settings, [&](const MatchedLine& line) { told.emplace_back(line.number, line.column); });
    std::uint64_t pieces = 0;
    for (std::size_t at = 0; at < text.size(); ++pieces) {
        std::size_t end = std::min(text.size(), at + 1 + random() % 9000);
        // Pieces of whole characters: never end after a lead byte.
        while (end < text.size() && static_cast<unsigned char>(text[end - 1]) >= 0x81) ++end;
        finder.write(std::string_view(text).substr(at, end - at));
        at = end;
    }
    const std::uint64_t found = finder.finish();
    Told expected;
    EXPECT_EQ(found, model(text, key, expected));
    EXPECT_GT(pieces, 100u);
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace qvtext
