#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Strings/QV_String.h"

namespace {

using Units = std::basic_string<unsigned short>;

// 日本語テキスト in each byte encoding, and half-width katakana ｶﾀｶﾅ in
// Shift-JIS.
const char kNihongoSJIS[] =
    "\x93\xfa\x96{\x8c\xea\x83"
    "e\x83L\x83X\x83g";
const char kNihongoJIS[] = "\x1b$BF|K\\8l%F%-%9%H\x1b(B";
const char kNihongoUTF8[] = "日本語テキスト";
const char kKatakanaSJIS[] = "\xb6\xc0\xb6\xc5";

std::string utf8(const QV_String& s) {
    std::string out = "sentinel";
    s.GetUTF8(out);
    return out;
}

std::string macJapanese(const QV_String& s) {
    std::string out = "sentinel";
    s.Get(out);
    return out;
}

CFStringRef makeString(std::u16string_view text) {
    return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                        static_cast<CFIndex>(text.size()));
}

bool isUnset(const QV_String& s) { return static_cast<CFStringRef>(s) == nullptr; }

}  // namespace

TEST(QV_String, JapaneseTextCrossesEveryEncoding) {
    const struct {
        const char* label;
        void (*set)(QV_String&, const char*);
        const char* bytes;
    } setters[] = {
        {"Mac Japanese", [](QV_String& s, const char* b) { s.Set(b); }, kNihongoSJIS},
        {"UTF-8", [](QV_String& s, const char* b) { s.SetUTF8(b); }, kNihongoUTF8},
        {"ISO-2022-JP", [](QV_String& s, const char* b) { s.SetJIS(b); }, kNihongoJIS},
    };
    for (const auto& setter : setters) {
        QV_String s;
        setter.set(s, setter.bytes);
        std::string out;
        EXPECT_EQ(macJapanese(s), kNihongoSJIS) << setter.label << " to Mac Japanese";
        s.GetSJIS(out);
        EXPECT_EQ(out, kNihongoSJIS) << setter.label << " to Shift-JIS";
        s.GetJIS(out);
        EXPECT_EQ(out, kNihongoJIS) << setter.label << " to ISO-2022-JP";
        EXPECT_EQ(utf8(s), kNihongoUTF8) << setter.label << " to UTF-8";
        Units units;
        s.Get(units);
        EXPECT_EQ(std::u16string(units.begin(), units.end()), u"日本語テキスト") << setter.label;
    }
}

TEST(QV_String, HalfWidthKatakanaAndPictogramCodesRoundTrip) {
    QV_String katakana(kKatakanaSJIS);
    EXPECT_EQ(utf8(katakana), "ｶﾀｶﾅ");
    std::string sjis;
    katakana.GetSJIS(sjis);
    EXPECT_EQ(sjis, kKatakanaSJIS);

    // The carriers' pictograms live in the user-defined area and must survive the
    // trip.
    QV_String pictogram("\xF0\x40\xF9\xFC");
    Units units;
    pictogram.Get(units);
    EXPECT_EQ(units, (Units{0xE000, 0xE757}));
    EXPECT_EQ(macJapanese(pictogram), "\xF0\x40\xF9\xFC");
}

TEST(QV_String, BytesInvalidForTheirEncodingLeaveTheStringUnset) {
    const struct {
        const char* label;
        void (*set)(QV_String&);
    } cases[] = {
        {"lone Shift-JIS lead byte", [](QV_String& s) { s.Set("\x82"); }},
        {"truncated UTF-8", [](QV_String& s) { s.SetUTF8("\xE6\x97"); }},
        {"null C string", [](QV_String& s) { s.Set(static_cast<const char*>(nullptr)); }},
        {"null UTF-8", [](QV_String& s) { s.SetUTF8(nullptr); }},
        {"null JIS", [](QV_String& s) { s.SetJIS(nullptr); }},
        {"null UTF-16",
         [](QV_String& s) { s.Set(static_cast<const unsigned short*>(nullptr), 3); }},
        {"null handle", [](QV_String& s) { s.Set(static_cast<unsigned short**>(nullptr), 0); }},
    };
    for (const auto& c : cases) {
        QV_String s("earlier");
        c.set(s);
        EXPECT_TRUE(isUnset(s)) << c.label;
        EXPECT_EQ(utf8(s), "") << c.label << ": unset reads as empty";
        EXPECT_EQ(macJapanese(s), "") << c.label;
    }
}

TEST(QV_String, ConversionOutStopsBeforeAnUnrepresentableCharacter) {
    QV_String s;
    s.SetUTF8("日本한語");  // Hangul is in neither Shift-JIS nor ISO-2022-JP
    std::string sjis = "sentinel";
    s.GetSJIS(sjis);
    EXPECT_EQ(sjis, "\x93\xfa\x96{");

    std::string jis;
    s.GetJIS(jis);
    QV_String back;
    back.SetJIS(jis.c_str());
    EXPECT_EQ(utf8(back), "日本") << "ISO-2022-JP keeps the prefix before the Hangul";

    EXPECT_EQ(utf8(s), "日本한語") << "UTF-8 represents everything";
    EXPECT_EQ(macJapanese(s), "") << "Mac Japanese reading converts whole or not at all";
}

TEST(QV_String, MacJapaneseReadingHoldsAtMost1023Bytes) {
    std::string fits;
    for (int i = 0; i < 511; ++i) fits += "\x93\xfa";  // 日: two bytes each
    fits += 'a';
    ASSERT_EQ(fits.size(), 1023u);
    EXPECT_EQ(macJapanese(QV_String(fits.c_str())), fits);

    std::string tooLong = fits + "b";
    QV_String s(tooLong.c_str());
    EXPECT_EQ(macJapanese(s), "") << "1024 bytes of text do not fit";
    std::string sjis;
    s.GetSJIS(sjis);
    EXPECT_EQ(sjis, tooLong) << "the other readers have no such bound";
}

TEST(QV_String, LargeTextsConvertWithoutAFixedBuffer) {
    std::string large;
    for (int i = 0; i < 200000; ++i) large += kNihongoUTF8;
    QV_String s;
    s.SetUTF8(large.c_str());
    std::string sjis;
    s.GetSJIS(sjis);
    EXPECT_EQ(sjis.size(), 200000u * 14);
    EXPECT_EQ(utf8(s), large);
}

TEST(QV_String, FourCharacterCodesBecomeReadable) {
    const struct {
        unsigned long code;
        const char* expected;
    } cases[] = {
        {'TEXT', "TEXT"},
        {0x54015854, "T\\1XT"},
        {0x0D000A20, "\\13\\0\\10 "},
        {0xA57E7F41, "\\-91~\\127A"},
        {0xFFFFFFFF00000000 | 'cmds', "cmds"},
    };
    for (const auto& c : cases) {
        QV_String s;
        s.Set(c.code);
        EXPECT_EQ(macJapanese(s), c.expected) << std::hex << c.code;
    }
}

TEST(QV_String, UTF16SourcesHonourTheirCounts) {
    const unsigned short units[] = {0x65E5, 0x672C, 0x8A9E, 0, 0x0041};
    EXPECT_EQ(utf8(QV_String(units, 0)), "日本語") << "count 0 reads up to the 0 unit";
    EXPECT_EQ(utf8(QV_String(units, 2)), "日本");
    EXPECT_EQ(utf8(QV_String(units, 5)), std::string("日本語\0A", 11)) << "a count passes 0 units";

    HFSUniStr255 name{};
    name.length = 3;
    std::memcpy(name.unicode, units, sizeof units);
    EXPECT_EQ(utf8(QV_String(name)), "日本語");
    name.length = 300;
    Units read;
    QV_String(name).Get(read);
    EXPECT_EQ(read.size(), 255u) << "a length beyond the record is cut to its 255 units";

    const unsigned char pascal[] = "\x06\x93\xfa\x96{\x8c\xea";
    EXPECT_EQ(utf8(QV_String(pascal)), "日本語");
}

TEST(QV_String, HandleSourceTakesItsBlockAndKeepsTheLockState) {
    const unsigned short units[] = {'m', 'e', 'm', 'o'};
    Handle block = nullptr;
    ASSERT_EQ(PtrToHand(units, &block, sizeof units), noErr);
    auto handle = reinterpret_cast<unsigned short**>(block);
    const struct {
        const char* label;
        long count;
        const char* expected;
    } cases[] = {
        {"count 0 is the block's bytes / 2", 0, "memo"},
        {"count within the block", 2, "me"},
        {"count beyond the block is cut to it", 99, "memo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(QV_String(handle, c.count)), c.expected) << c.label;
        EXPECT_EQ(HGetState(block), 0) << c.label << ": an unlocked block stays unlocked";
    }
    HLock(block);
    QV_String s(handle, 0);
    EXPECT_EQ(static_cast<UInt8>(HGetState(block)), 0x80) << "a locked block stays locked";
    DisposeHandle(block);
}

TEST(QV_String, SetTakesItsOwnReferenceAndReleasesItWhenCleared) {
    std::size_t before = qvplat::Object::liveCount();
    CFStringRef text = makeString(u"メモ");
    {
        QV_String s(text);
        EXPECT_EQ(CFGetRetainCount(text), 2);
        s.Set(static_cast<CFStringRef>(s));
        EXPECT_EQ(utf8(s), "メモ") << "setting the held string again keeps it alive";
        EXPECT_EQ(CFGetRetainCount(text), 2);
        s.Clear();
        EXPECT_TRUE(isUnset(s));
        EXPECT_EQ(CFGetRetainCount(text), 1);
        s.Set(text);
    }
    EXPECT_EQ(CFGetRetainCount(text), 1) << "the destructor releases the held string";
    CFRelease(text);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(QV_String, ChopRemovesOneLineEndOrBlank) {
    const struct {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {u"memo\r\n", u"memo"}, {u"memo\n\n", u"memo\n"}, {u"memo ", u"memo"},
        {u"memo\r", u"memo"},   {u"memo\n\r", u"memo\n"}, {u"memo", u"memo"},
        {u"\r\n", u""},         {u"メモ　", u"メモ　"},
    };
    for (const auto& c : cases) {
        CFStringRef text = makeString(c.text);
        QV_String s(text);
        CFRelease(text);
        s.Chop();
        Units units;
        s.Get(units);
        EXPECT_EQ(std::u16string(units.begin(), units.end()), c.expected)
            << "case " << (&c - cases);
    }
    QV_String unset;
    unset.Chop();
    EXPECT_TRUE(isUnset(unset));
}

TEST(QV_String, FormatReplacesTheTextOrFormatsWithIt) {
    std::size_t before = qvplat::Object::liveCount();
    {
        QV_String counted(CFSTR("%d件のメモ"), 3);
        EXPECT_EQ(utf8(counted), "3件のメモ");

        counted.Format(CFSTR("%@: %s"), CFSTR("名前"), "memo");
        EXPECT_EQ(utf8(counted), "名前: memo");

        QV_String pattern;
        pattern.SetUTF8("%d-%d");
        pattern.Format(nullptr, 1, 2);
        EXPECT_EQ(utf8(pattern), "1-2") << "a null format formats with the text itself";

        pattern.Format(pattern, 9);
        EXPECT_EQ(utf8(pattern), "1-2") << "the held text as explicit format";

        QV_String unset;
        unset.Format(nullptr, 1);
        EXPECT_TRUE(isUnset(unset));
        QV_String fromNull(static_cast<CFStringRef>(nullptr), 1);
        EXPECT_TRUE(isUnset(fromNull));
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(QV_String, AppendJoinsAndIgnoresNull) {
    std::size_t before = qvplat::Object::liveCount();
    {
        QV_String s;
        s.Append(CFSTR("日本"));
        EXPECT_EQ(utf8(s), "日本") << "appending to an unset string gives just the tail";
        s.Append(CFSTR("語"));
        EXPECT_EQ(utf8(s), "日本語");
        s.Append(nullptr);
        EXPECT_EQ(utf8(s), "日本語");
        s.Append(s);
        EXPECT_EQ(utf8(s), "日本語日本語") << "a string appended to itself";
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(QV_String, CompareUsesThePlatformOptionsAndReadsUnsetAsEmpty) {
    const struct {
        const char* label;
        const char* held;  // UTF-8; null for unset
        CFStringRef other;
        unsigned long options;
        CFComparisonResult expected;
    } cases[] = {
        {"equal", "memo", CFSTR("memo"), 0, kCFCompareEqualTo},
        {"case matters by default", "memo", CFSTR("MEMO"), 0, kCFCompareGreaterThan},
        {"case-insensitive", "memo", CFSTR("MEMO"), kCFCompareCaseInsensitive, kCFCompareEqualTo},
        {"numeric", "file10", CFSTR("file9"), kCFCompareNumerically, kCFCompareGreaterThan},
        {"literal digits", "file10", CFSTR("file9"), 0, kCFCompareLessThan},
        {"unset equals empty", nullptr, CFSTR(""), 0, kCFCompareEqualTo},
        {"unset is less than text", nullptr, CFSTR("a"), 0, kCFCompareLessThan},
        {"null other reads as empty", "a", nullptr, 0, kCFCompareGreaterThan},
    };
    for (const auto& c : cases) {
        QV_String s;
        if (c.held) s.SetUTF8(c.held);
        EXPECT_EQ(s.Compare(c.other, c.options), c.expected) << c.label;
    }
}
