// WEFind over the engine's text: ignore mode, the character layout and word tests that reject
// matches, backward searches, statuses, the character-byte hook and the text's lock state.

#include <string>

#include "Platform/WASTE/Find.h"
#include "Platform/WASTE/TextEngine.h"
#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

constexpr Selection kUnwritten{-7, -7};

struct Direction {
    bool backward;
};
constexpr Direction kForward{false};
constexpr Direction kBackward{true};

class FindTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(); }

    // The status, and the match where there is one (else the sentinels left as they were).
    struct Result {
        OSStatus status;
        Selection match;
    };
    Result find(Direction direction, const std::string& key, unsigned long options,
                long rangeStart = 0, long rangeEnd = 0x7FFFFFFF, ScriptCode script = smJapanese) {
        Result result{0, kUnwritten};
        result.status =
            WEFind(direction.backward, key.data(), static_cast<long>(key.size()), script, options,
                   rangeStart, rangeEnd, &result.match.start, &result.match.end, we());
        return result;
    }
    Selection found(Direction direction, const std::string& key, unsigned long options = 0,
                    long rangeStart = 0, long rangeEnd = 0x7FFFFFFF) {
        const Result result = find(direction, key, options, rangeStart, rangeEnd);
        EXPECT_EQ(result.status == noErr, result.match != kUnwritten);
        return result.status == noErr ? result.match : Selection{-1, -1};
    }
};

constexpr Selection kNotFound{-1, -1};

TEST_F(FindTest, IgnoreModePassesOverSeparatorsAndTheMatchCoversThem) {
    const struct {
        const char* label;
        std::string text;
        Selection match;
    } cases[] = {
        {"hyphen", "tel 090-1234", {4, 12}},
        {"space", "tel 090 1234", {4, 12}},
        {"brackets and a line end", "(090)\r1234", {1, 10}},
        {"full-width space",
         "090\x81\x40"
         "1234",
         {0, 9}},
        {"a pictogram at the area's start",
         "090\xF0\x40"
         "1234",
         {0, 9}},
        {"a pictogram in the middle",
         "090\xF5\x9F"
         "1234",
         {0, 9}},
        {"a pictogram at the area's end",
         "090\xF9\xFC"
         "1234",
         {0, 9}},
    };
    for (const auto& c : cases) {
        setText(c.text);
        EXPECT_EQ(found(kForward, "0901234", kFindIgnorable), c.match) << c.label;
        EXPECT_EQ(found(kBackward, "0901234", kFindIgnorable), c.match) << c.label;
        EXPECT_EQ(found(kForward, "0901234"), kNotFound) << c.label << ", without ignore mode";
    }
}

TEST_F(FindTest, AMatchThatSplitsACharacterIsRejectedAndTheSearchGoesOn) {
    setText("\x83\x5C\\");  // ソ, whose trail byte reads as a backslash, then a backslash
    EXPECT_EQ(found(kForward, "\\"), (Selection{2, 3}));
    setText("\\\x83\x5C");
    EXPECT_EQ(found(kBackward, "\\"), (Selection{0, 1})) << "the next match to the left";
    setText("\x83\x5C");
    EXPECT_EQ(found(kForward, "\x83"), kNotFound) << "a match may not end on a first byte";
}

TEST_F(FindTest, WholeWordsRejectsAMatchInsideALongerWord) {
    setText("concatenate the cat");
    EXPECT_EQ(found(kForward, "cat", kFindWholeWords), (Selection{16, 19}));
    EXPECT_EQ(found(kForward, "cat"), (Selection{3, 6}));
    setText("cat concatenate");
    EXPECT_EQ(found(kBackward, "cat", kFindWholeWords), (Selection{0, 3}));
}

TEST_F(FindTest, BackwardFindsTheRightmostMatchOfTheRange) {
    setText("ab ab ab");
    EXPECT_EQ(found(kBackward, "ab"), (Selection{6, 8}));
    EXPECT_EQ(found(kBackward, "ab", 0, 0, 7), (Selection{3, 5}));
    EXPECT_EQ(found(kBackward, "ab", 0, 0, 4), (Selection{0, 2}));
    EXPECT_EQ(found(kForward, "ab", 0, 1, 8), (Selection{3, 5}));
    EXPECT_EQ(found(kBackward, "ab", kFindIgnorable, 0, 7), (Selection{3, 5}));
}

TEST_F(FindTest, CaseAndDiacriticsFoldEveryByteThroughTheMap) {
    setText("x Memo \x83\x61");  // ャ: its trail byte reads as 'a'
    EXPECT_EQ(found(kForward, "MEMO", kFindIgnoreCase), (Selection{2, 6}));
    EXPECT_EQ(found(kForward, "MEMO"), kNotFound);
    EXPECT_EQ(found(kForward, "\x83\x41", kFindIgnoreCase), (Selection{7, 9}))
        << "the trail byte is folded as if it were a letter";
    EXPECT_EQ(found(kForward, "memo", kFindIgnoreCase | kFindIgnoreDiacritics), (Selection{2, 6}))
        << "the key is folded too";
}

TEST_F(FindTest, StatusesForBadArgumentsAndScripts) {
    setText("abc");
    EXPECT_EQ(find(kForward, "b", 0, 3, 1).status, paramErr) << "start after end";
    EXPECT_EQ(find(kForward, "b", 0, 9, -4).status, paramErr) << "after clamping: 3 and 0";
    EXPECT_EQ(find(kForward, "", 0).status, paramErr);
    EXPECT_EQ(WEFind(false, nullptr, 1, smJapanese, 0, 0, 3, nullptr, nullptr, we()), paramErr);
    EXPECT_EQ(find(kForward, "b", 0, 0, 3, 32).status, weInvalidTextEncodingErr);
    EXPECT_EQ(find(kForward, "b", 0, 0, 3, smTradChinese).status, weInvalidTextEncodingErr)
        << "not enabled";
    EXPECT_EQ(find(kForward, "b", 0, 0, 3, smRoman).status, noErr);
    const Result missing = find(kForward, "z", 0);
    EXPECT_EQ(missing.status, weTextNotFoundErr);
    EXPECT_EQ(missing.match, kUnwritten);
    EXPECT_EQ(find(kForward, "b", 0, 2, 2).status, weTextNotFoundErr) << "an empty range";
    EXPECT_EQ(WEFind(false, "b", 1, smJapanese, 0, -5, 99, nullptr, nullptr, we()), noErr);
}

short splitHiragana(const char* text, short offset, ScriptCode script, WEReference) {
    if (static_cast<UInt8>(text[offset]) == 0x82) return smSingleByte;
    return CharacterByteType(const_cast<Ptr>(text), offset, script);
}

TEST_F(FindTest, TheCharacterByteHookDecidesWhereCharactersBegin) {
    setText(sjis("漢あ"));
    EXPECT_EQ(found(kForward, "\xA0"), kNotFound) << "the trail byte of あ";
    WECharByteUPP hook = NewWECharByteUPP(&splitHiragana);
    ASSERT_EQ(WESetInfo(weCharByteHook, &hook, we()), noErr);
    EXPECT_EQ(found(kForward, "\xA0"), (Selection{3, 4})) << "あ is two characters now";
}

TEST_F(FindTest, TheTextsLockStateIsGivenBackOnEveryPath) {
    setText("a-b");
    Handle text = we()->text.block();
    for (const bool locked : {false, true}) {
        locked ? HLock(text) : HUnlock(text);
        const SignedByte before = HGetState(text);
        EXPECT_EQ(find(kForward, "ab", kFindIgnorable).status, noErr);
        EXPECT_EQ(find(kForward, "z", 0).status, weTextNotFoundErr);
        EXPECT_EQ(find(kForward, "", 0).status, paramErr);
        EXPECT_EQ(find(kForward, "a", 0, 0, 3, 32).status, weInvalidTextEncodingErr);
        EXPECT_EQ(HGetState(text), before) << (locked ? "locked" : "unlocked");
    }
    HUnlock(text);
}

TEST_F(FindTest, FindsAfterTheTextWasHandedOutAndInTheGapsPlace) {
    setText("one two three");
    select(4, 4);
    typeBytes("2 ");  // the gap now stands in the middle of the text
    EXPECT_EQ(found(kForward, "two"), (Selection{6, 9}));
    WEGetText(we());  // and now the handle holds the bare text
    EXPECT_EQ(found(kBackward, "o"), (Selection{8, 9}));
    EXPECT_EQ(text(), "one 2 two three");
}

TEST_F(FindTest, ThePassesReportOffsetsInTheirStretch) {
    setText("xx-ab");
    const qvplat::SearchMap map = qvplat::makeSearchMap(0, smJapanese);
    long skip[256];
    _WEInitBoyerMooreSearch(false, "ab", 2, map.data(), skip);
    const char* whole = we()->text.span(0, WEGetTextLength(we()));
    long start = 0;
    long end = 0;
    EXPECT_EQ(
        _WEDoBoyerMooreSearch(whole + 2, 3, "ab", 2, map.data(), skip, false, &start, &end, we()),
        noErr);
    EXPECT_EQ((Selection{start, end}), (Selection{1, 3}));
    _WEInitBoyerMooreSearch(true, "ab", 2, map.data(), skip);
    EXPECT_EQ(
        _WEDoBoyerMooreSearchREV(whole, 4, "ab", 2, map.data(), skip, false, &start, &end, we()),
        weTextNotFoundErr);
    EXPECT_EQ((Selection{start, end}), kNotFound);
}

}  // namespace
