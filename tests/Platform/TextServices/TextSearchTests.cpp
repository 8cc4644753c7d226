// The search core over plain Shift-JIS: which characters ignore mode passes over, the skip
// tables, the byte map and single passes in both directions.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Platform/TextServices/TextSearch.h"
#include "Support/ShiftJISText.h"

namespace {

using qvplat::SearchDirection;

// Byte types of a text by the platform's Shift-JIS rule, counted from its start.
class PlatformBytes final : public qvplat::SearchedBytes {
public:
    explicit PlatformBytes(const std::string& text) : text_(text) {}
    SInt16 byteType(const char* byte) const override {
        return CharacterByteType(const_cast<Ptr>(text_.data()),
                                 static_cast<SInt32>(byte - text_.data()), smJapanese);
    }

private:
    const std::string& text_;
};

struct Found {
    long start;
    long end;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "[" << f.start << ", " << f.end << ")";
}

constexpr Found kNone{-1, -1};

Found pass(SearchDirection direction, const std::string& text, const std::string& key,
           UInt32 options = 0) {
    const qvplat::SearchMap map = qvplat::makeSearchMap(options, smJapanese);
    long skip[256];
    qvplat::makeSkipTable(direction, key.data(), static_cast<long>(key.size()), map.data(), skip);
    const qvplat::SearchPattern pattern{
        .key = key.data(),
        .keyLength = static_cast<long>(key.size()),
        .map = map.data(),
        .skip = skip,
        .passedOver = options & kFindIgnorable ? qvplat::PassedOver::all() : qvplat::PassedOver{}};
    Found found{0, 0};
    const bool ok = qvplat::searchPass(direction, text.data(), static_cast<long>(text.size()),
                                       pattern, PlatformBytes(text), &found.start, &found.end);
    EXPECT_EQ(ok, found != kNone) << "the result says what the offsets say";
    return found;
}

TEST(IgnorableCharacters, OneByteCharactersPassedOverAreBlanksAndMostPunctuation) {
    std::string ignorable;
    for (int byte = 0; byte < 256; ++byte) {
        if (_IsIgnoreBYTE(static_cast<unsigned char>(byte))) ignorable += static_cast<char>(byte);
    }
    EXPECT_EQ(ignorable, "\t\n\r !\"#$%&'()*+-/<>?@[\\]{|}~");
}

TEST(IgnorableCharacters, TwoByteCharactersPassedOverAreTheFullWidthSpaceAndPictograms) {
    const struct {
        unsigned short code;
        bool ignorable;
    } cases[] = {
        {0x8140, true}, {0x8141, false}, {0x8240, false}, {0xEFFF, false}, {0xF000, true},
        {0xF040, true}, {0xF9FC, true},  {0xF9FF, true},  {0xFA00, false}, {0xFA40, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_IsIgnoreWORD(c.code), c.ignorable) << std::hex << c.code;
        EXPECT_EQ(IsAnySpecChar(c.code), c.ignorable && c.code != 0x8140) << std::hex << c.code;
    }
}

TEST(ShiftJISByteTypes, AgreeWithThePlatformsByteTypes) {
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        // Bytes that lead, trail, both or neither, lead bytes in long runs among them.
        const unsigned char bytes[] = {0x41, 0x20, 0x5C, 0x81, 0x82, 0x9F,
                                       0xA0, 0xE0, 0xF0, 0xFC, 0x40};
        for (int i = 0; i < 40; ++i) text += static_cast<char>(bytes[random() % std::size(bytes)]);
        const qvplat::ShiftJISByteTypes types(text.data(), static_cast<long>(text.size()));
        for (std::size_t at = 0; at < text.size(); ++at) {
            SInt16 platform = CharacterByteType(text.data(), static_cast<SInt32>(at), smJapanese);
            // A lead byte at the end has nothing to take: a character of its own.
            if (at + 1 == text.size() && platform == smFirstByte) platform = smSingleByte;
            ASSERT_EQ(types.byteType(text.data() + at), platform) << hex(text) << " at " << at;
        }
    }
}

TEST(SkipTable, ForwardCountsFromTheLastOccurrenceBeforeTheKeysEnd) {
    const qvplat::SearchMap map = qvplat::makeSearchMap(0, smJapanese);
    long skip[256];
    qvplat::makeSkipTable(SearchDirection::Forward, "abcab", 5, map.data(), skip);
    EXPECT_EQ(skip['a'], 1);
    EXPECT_EQ(skip['b'], 3) << "the last b is the key's own end and does not count";
    EXPECT_EQ(skip['c'], 2);
    EXPECT_EQ(skip['z'], 5);
}

TEST(SkipTable, BackwardCountsFromTheFirstOccurrenceAfterTheKeysStart) {
    const qvplat::SearchMap map = qvplat::makeSearchMap(0, smJapanese);
    long skip[256];
    qvplat::makeSkipTable(SearchDirection::Backward, "abcab", 5, map.data(), skip);
    EXPECT_EQ(skip['a'], 3) << "the first a is the key's own start and does not count";
    EXPECT_EQ(skip['b'], 1);
    EXPECT_EQ(skip['c'], 2);
    EXPECT_EQ(skip['z'], 5);
}

TEST(SkipTable, IndexesMappedBytes) {
    const qvplat::SearchMap map = qvplat::makeSearchMap(kFindIgnoreCase, smJapanese);
    long skip[256];
    qvplat::makeSkipTable(SearchDirection::Forward, "ab", 2, map.data(), skip);
    EXPECT_EQ(skip['A'], 1);
    EXPECT_EQ(skip['a'], 2) << "a lower-case byte never indexes the table once mapped";
}

TEST(SearchMap, FoldsWithTheScriptsRoutines) {
    const qvplat::SearchMap plain =
        qvplat::makeSearchMap(kFindIgnorable | kFindWholeWords, smJapanese);
    const qvplat::SearchMap folded = qvplat::makeSearchMap(kFindIgnoreCase, smJapanese);
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(plain[byte], byte) << "without case or diacritics every byte is itself";
        const int upper = byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
        EXPECT_EQ(folded[byte], upper) << std::hex << byte;
    }
}

struct PassCase {
    const char* label;
    std::string text;
    std::string key;
    UInt32 options;
    Found forward;
    Found backward;
};

TEST(SearchPass, FindsTheLeftmostForwardAndTheRightmostBackward) {
    const std::string box = "\xF0\x40";
    const PassCase cases[] = {
        {"plain", "xxabcxxabcxx", "abc", 0, {2, 5}, {7, 10}},
        {"overlapping", "aaaa", "aa", 0, {0, 2}, {2, 4}},
        {"key as long as the text", "abc", "abc", 0, {0, 3}, {0, 3}},
        {"key longer than the text", "ab", "abc", 0, kNone, kNone},
        {"every window of the backward step", "ab ab ab", "ab", 0, {0, 2}, {6, 8}},
        {"a hyphen passed over", "tel 090-1234.", "0901234", kFindIgnorable, {4, 12}, {4, 12}},
        {"without ignore mode", "tel 090-1234.", "0901234", 0, kNone, kNone},
        {"blanks and line ends", "09\r\n\t 01", "0901", kFindIgnorable, {0, 8}, {0, 8}},
        {"a pictogram", "09" + box + "01", "0901", kFindIgnorable, {0, 6}, {0, 6}},
        {"the full-width space",
         "09\x81\x40"
         "01",
         "0901",
         kFindIgnorable,
         {0, 6},
         {0, 6}},
        {"no leading or trailing ignorables", "(ab)", "ab", kFindIgnorable, {1, 3}, {1, 3}},
        {"kept punctuation", "09,01", "0901", kFindIgnorable, kNone, kNone},
        {"a key's ignorable meets only a kept byte", "09-01", "09-01", kFindIgnorable, kNone,
         kNone},
        {"the trail byte 0x5C of ソ is kept",
         "\x83\x5C"
         "a",
         "\x5C"
         "a",
         kFindIgnorable,
         {1, 3},
         {1, 3}},
        {"the trail byte 0x40 of a pictogram goes with it", box + "@a", "@a", kFindIgnorable, kNone,
         kNone},
        {"a lead byte alone at the end is kept",
         "a" + box + "\xF0",
         "a\xF0",
         kFindIgnorable,
         {0, 4},
         {0, 4}},
        {"folded case, trail bytes too", "\x83\x61", "\x83\x41", kFindIgnoreCase, {0, 2}, {0, 2}},
    };
    for (const PassCase& c : cases) {
        EXPECT_EQ(pass(SearchDirection::Forward, c.text, c.key, c.options), c.forward) << c.label;
        EXPECT_EQ(pass(SearchDirection::Backward, c.text, c.key, c.options), c.backward) << c.label;
    }
}

TEST(SearchPass, FindsAKeyAtEveryOffsetAmongNearMisses) {
    // Windows whose first and last bytes match but whose middle does not, in every lane of a
    // block the plain search compares at once.
    const std::string key = "k\x83\x5Ck";
    for (std::size_t offset = 0; offset < 70; ++offset) {
        std::string text(80, 'k');
        for (std::size_t at = 1; at < text.size(); at += 3) text[at] = 'x';
        text.replace(offset, key.size(), key);
        const Found expected{static_cast<long>(offset), static_cast<long>(offset + key.size())};
        EXPECT_EQ(pass(SearchDirection::Forward, text, key), expected) << offset;
        EXPECT_EQ(pass(SearchDirection::Backward, text, key), expected) << offset;
    }
}

TEST(SearchPass, BackwardStepsFindEveryMatchOfARange) {
    // Narrowing the end past each match, as WEFind does after a rejection, must reach every
    // match: a step that jumps a window too far skips the one at 3.
    const std::string text = "ab ab ab";
    std::vector<long> starts;
    for (std::string range = text.substr(0, 7);;) {
        const Found found = pass(SearchDirection::Backward, range, "ab");
        if (found == kNone) break;
        starts.push_back(found.start);
        range = range.substr(0, static_cast<std::size_t>(found.end - 1));
    }
    EXPECT_EQ(starts, (std::vector<long>{3, 0}));
}

}  // namespace
