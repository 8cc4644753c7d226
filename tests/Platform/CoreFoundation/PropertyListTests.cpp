#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "Platform/CoreFoundation/Array.h"
#include "Platform/CoreFoundation/Data.h"
#include "Platform/CoreFoundation/Dictionary.h"
#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Support/Platform/CoreFoundation/PropertyListValues.h"

namespace {

using plist::Value;

constexpr const char* kPrologue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string inPlist(const std::string& body) {
    return std::string(kPrologue) + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

std::string written(CFPropertyListRef list) {
    qvplat::Owned<CFDataRef> xml(CFPropertyListCreateXMLData(nullptr, list));
    if (!xml) return "(null)";
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())),
                       static_cast<std::size_t>(CFDataGetLength(xml.get())));
}

Value nested(int depth) {
    Value list = plist::array({});
    for (int i = 1; i < depth; ++i) list = plist::array({list});
    return list;
}

std::string nestedXML(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml;
}

TEST(CFPropertyListCreateFromXMLData, ReadsEveryValueType) {
    struct Case {
        const char* label;
        std::string xml;
        Value expected;
    };
    const Case cases[] = {
        {"string", inPlist("<string>Memo 1.0</string>"), plist::str("Memo 1.0")},
        {"empty string", inPlist("<string/>"), plist::str("")},
        {"string keeps its spaces", inPlist("<string>  a\tb\n</string>"), plist::str("  a\tb\n")},
        {"predefined entities", inPlist("<string>&lt;&amp;&gt;&quot;&apos;</string>"),
         plist::str("<&>\"'")},
        {"character references", inPlist("<string>&#x65E5;&#26412;&#x1F600;</string>"),
         plist::str("日本\U0001F600")},
        {"CDATA", inPlist("<string>a<![CDATA[<b>&amp;</b>]]>z</string>"),
         plist::str("a<b>&amp;</b>z")},
        {"integer", inPlist("<integer>-42</integer>"), plist::integer(-42)},
        {"integer with plus and spaces", inPlist("<integer> +7 </integer>"), plist::integer(7)},
        {"largest integer", inPlist("<integer>9223372036854775807</integer>"),
         plist::integer(INT64_MAX)},
        {"smallest integer", inPlist("<integer>-9223372036854775808</integer>"),
         plist::integer(INT64_MIN)},
        {"real", inPlist("<real>0.1</real>"), plist::real(0.1)},
        {"real with exponent", inPlist("<real>-1.5e300</real>"), plist::real(-1.5e300)},
        {"infinity", inPlist("<real>+infinity</real>"), plist::real(INFINITY)},
        {"true", inPlist("<true/>"), plist::boolean(true)},
        {"false", inPlist("<false></false>"), plist::boolean(false)},
        {"date", inPlist("<date>2026-12-22T17:00:00Z</date>"), plist::date(819651600.0)},
        {"date on a leap day before 2001", inPlist("<date>2000-02-29T23:59:59Z</date>"),
         plist::date(-26438401.0)},
        {"data", inPlist("<data>AAEC/w==</data>"), plist::data({0, 1, 2, 255})},
        {"data over lines without padding", inPlist("<data>\n\tAAEC\n\t/w\n</data>"),
         plist::data({0, 1, 2, 255})},
        {"empty data", inPlist("<data></data>"), plist::data({})},
        {"no plist element", "<dict><key>a</key><integer>1</integer></dict>",
         plist::dict({{"a", plist::integer(1)}})},
        {"no prologue", "<plist><array><true/></array></plist>",
         plist::array({plist::boolean(true)})},
        {"repeated key keeps the last value",
         inPlist("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"),
         plist::dict({{"k", plist::integer(2)}})},
        {"containers",
         inPlist("<dict>\n\t<key>Items</key>\n\t<array>\n\t\t<string>x</string>\n\t\t<dict/>\n"
                 "\t\t<array/>\n\t</array>\n\t<key>日本</key>\n\t<real>2</real>\n</dict>"),
         plist::dict({{"Items", plist::array({plist::str("x"), plist::dict({}), plist::array({})})},
                      {"日本", plist::real(2)}})},
    };
    for (const Case& c : cases) {
        std::string error = "(not set)";
        Value list = plist::parse(c.xml, kCFPropertyListImmutable, &error);
        EXPECT_TRUE(CFEqual(list.get(), c.expected.get()))
            << c.label << ": expected " << plist::show(c.expected.get()) << "got "
            << plist::show(list.get()) << " (" << error << ")";
        EXPECT_EQ(error, "") << c.label;
    }
}

TEST(CFPropertyListCreateFromXMLData, RefusesMalformedDocumentsSayingWhy) {
    struct Case {
        const char* label;
        std::string xml;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"empty input", "", "no element found"},
        {"not XML", "{ a = b; }", "not well-formed"},
        {"binary list", "bplist00\xd1\x01\x02", "not well-formed"},
        {"unbalanced tags", inPlist("<array><dict></array>"), "mismatched tag"},
        {"unclosed element", std::string(kPrologue) + "<plist><array>", "no element found"},
        {"unknown element", inPlist("<set><string>a</string></set>"), "unknown element <set>"},
        {"nested plist", inPlist("<array><plist/></array>"), "unknown element <plist>"},
        {"key without a value", inPlist("<dict><key>alone</key></dict>"), "\"alone\" has no value"},
        {"two keys in a row", inPlist("<dict><key>a</key><key>b</key></dict>"),
         "\"a\" has no value"},
        {"non-string key", inPlist("<dict><integer>1</integer><string>x</string></dict>"),
         "key must be a <key>"},
        {"key outside a dictionary", inPlist("<array><key>a</key></array>"), "outside"},
        {"key at the top", "<key>a</key>", "outside"},
        {"element inside a string", inPlist("<string>a<true/></string>"), "<true> inside <string>"},
        {"text inside true", inPlist("<true>yes</true>"), "text inside <true>"},
        {"text inside a dictionary", inPlist("<dict>stray</dict>"), "text inside <dict>"},
        {"two values in plist", inPlist("<true/><false/>"), "more than one value"},
        {"empty plist", inPlist(""), "<plist> holds no value"},
        {"bad base64 character", inPlist("<data>AA*A</data>"), "not base64"},
        {"base64 with one symbol left", inPlist("<data>AAAAA</data>"), "not base64"},
        {"base64 padding inside", inPlist("<data>AA==AAAA</data>"), "not base64"},
        {"month 13", inPlist("<date>2026-13-01T00:00:00Z</date>"), "no date"},
        {"February 30", inPlist("<date>2026-02-30T00:00:00Z</date>"), "no date"},
        {"hour 24", inPlist("<date>2026-12-22T24:00:00Z</date>"), "no date"},
        {"date without zone", inPlist("<date>2026-12-22T17:00:00</date>"), "no date"},
        {"date with a space", inPlist("<date>2026-12-22 17:00:00Z</date>"), "no date"},
        {"integer above 64 bits", inPlist("<integer>9223372036854775808</integer>"),
         "no 64-bit integer"},
        {"integer below 64 bits", inPlist("<integer>-9223372036854775809</integer>"),
         "no 64-bit integer"},
        {"integer with letters", inPlist("<integer>12abc</integer>"), "no 64-bit integer"},
        {"integer with two signs", inPlist("<integer>+-1</integer>"), "no 64-bit integer"},
        {"empty integer", inPlist("<integer/>"), "no 64-bit integer"},
        {"real with letters", inPlist("<real>1.5x</real>"), "no number"},
        {"undefined entity", "<plist><string>&nbsp;</string></plist>", "undefined entity"},
        {"entity the external DTD might define", inPlist("<string>&nbsp;</string>"),
         "unknown entity &nbsp;"},
        {"entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]>"
         "<plist><string>&b;</string></plist>",
         "entity declarations"},
        {"too deep", nestedXML(600), "nested too deeply"},
    };
    for (const Case& c : cases) {
        std::string error;
        Value list = plist::parse(c.xml, kCFPropertyListImmutable, &error);
        EXPECT_EQ(list.get(), nullptr) << c.label << ": read as " << plist::show(list.get());
        EXPECT_NE(error.find(c.errorMentions), std::string::npos)
            << c.label << ": expected the error to mention \"" << c.errorMentions << "\", got \""
            << error << "\"";
        EXPECT_NE(error.find("line"), std::string::npos) << c.label << ": " << error;
    }
}

TEST(CFPropertyListCreateFromXMLData, ReadsNestingUpToTheCapAndWritesItBack) {
    const int cap = qvplat::kMaxPropertyListDepth;
    Value list = plist::parse(nestedXML(cap));
    EXPECT_TRUE(CFEqual(list.get(), nested(cap).get()));
    EXPECT_TRUE(CFEqual(plist::parse(written(list.get())).get(), list.get()))
        << "the <plist> wrapper must not count as a level";
    EXPECT_EQ(plist::parse(inPlist(nestedXML(cap + 1))).get(), nullptr);
}

TEST(CFPropertyListCreateWithData, ReportsTheFormatAndLeavesOutParametersOnFailure) {
    std::string xml = inPlist("<true/>");
    Value bytes(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                             static_cast<CFIndex>(xml.size())));
    auto format = static_cast<CFPropertyListFormat>(-1);
    CFErrorRef error = CFSTR("sentinel");
    Value list(CFPropertyListCreateWithData(nullptr, static_cast<CFDataRef>(bytes.get()), 0,
                                            &format, &error));
    EXPECT_EQ(list.get(), kCFBooleanTrue);
    EXPECT_EQ(format, kCFPropertyListXMLFormat_v1_0);
    EXPECT_EQ(error, nullptr);

    Value bad(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("<dict>"), 6));
    format = static_cast<CFPropertyListFormat>(-1);
    EXPECT_EQ(CFPropertyListCreateWithData(nullptr, static_cast<CFDataRef>(bad.get()), 0, &format,
                                           nullptr),
              nullptr);
    EXPECT_EQ(format, static_cast<CFPropertyListFormat>(-1)) << "format written on failure";
    EXPECT_EQ(CFPropertyListCreateWithData(nullptr, nullptr, 0, nullptr, &error), nullptr);
}

TEST(CFPropertyListCreateFromXMLData, ReadsUTF16Documents) {
    std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>日本</string></plist>";
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    EXPECT_TRUE(CFEqual(plist::parse(bytes).get(), plist::str("日本").get()));
}

bool isMutableValue(CFTypeRef value) {
    if (auto* text = qvplat::stringCast(value)) return text->isMutable();
    if (auto* bytes = qvplat::dataCast(value)) return bytes->isMutable();
    if (auto* list = qvplat::arrayCast(value)) return list->isMutable();
    if (auto* table = qvplat::dictionaryCast(value)) return table->isMutable();
    return false;
}

// The mutability of each part of <dict><key>k</key><array><string/><data/></array></dict>.
struct Mutabilities {
    bool dictionary, key, array, string, data;
    bool operator==(const Mutabilities&) const = default;
};

Mutabilities mutabilitiesOf(CFTypeRef list) {
    auto table = static_cast<CFDictionaryRef>(list);
    const void* key = nullptr;
    const void* value = nullptr;
    CFDictionaryGetKeysAndValues(table, &key, &value);
    auto items = static_cast<CFArrayRef>(value);
    return {isMutableValue(table), isMutableValue(key), isMutableValue(items),
            isMutableValue(CFArrayGetValueAtIndex(items, 0)),
            isMutableValue(CFArrayGetValueAtIndex(items, 1))};
}

struct MutabilityCase {
    const char* label;
    CFOptionFlags option;
    Mutabilities expected;
};
const MutabilityCase kMutabilityCases[] = {
    {"immutable", kCFPropertyListImmutable, {false, false, false, false, false}},
    {"mutable containers", kCFPropertyListMutableContainers, {true, false, true, false, false}},
    {"containers and leaves",
     kCFPropertyListMutableContainersAndLeaves,
     {true, false, true, true, true}},
};

TEST(CFPropertyListCreateFromXMLData, MakesWhatTheMutabilityOptionAsks) {
    const std::string xml = inPlist(
        "<dict><key>k</key><array><string>s</string><data>AA==</data>"
        "</array></dict>");
    for (const MutabilityCase& c : kMutabilityCases) {
        Value list = plist::parse(xml, c.option);
        ASSERT_NE(list.get(), nullptr) << c.label;
        EXPECT_EQ(mutabilitiesOf(list.get()), c.expected) << c.label;
    }
}

TEST(CFPropertyListCreateDeepCopy, CopiesWithTheAskedMutabilityAndSharesNothingMutable) {
    Value source = plist::parse(
        inPlist("<dict><key>k</key><array><string>s</string><data>AA==</data></array></dict>"),
        kCFPropertyListMutableContainersAndLeaves);
    for (const MutabilityCase& c : kMutabilityCases) {
        Value copy(CFPropertyListCreateDeepCopy(nullptr, source.get(), c.option));
        ASSERT_TRUE(CFEqual(copy.get(), source.get())) << c.label;
        EXPECT_EQ(mutabilitiesOf(copy.get()), c.expected) << c.label;
    }
    // Editing the mutable source afterwards leaves an earlier copy as it was.
    Value copy(CFPropertyListCreateDeepCopy(nullptr, source.get(), kCFPropertyListImmutable));
    auto items = static_cast<CFArrayRef>(
        CFDictionaryGetValue(static_cast<CFDictionaryRef>(source.get()), CFSTR("k")));
    qvplat::mutableStringCast(CFArrayGetValueAtIndex(items, 0))->editableText() += u"!";
    EXPECT_FALSE(CFEqual(copy.get(), source.get()));
}

TEST(CFPropertyListCreateDeepCopy, RefusesWhatIsNoPropertyList) {
    Value uuid(CFUUIDCreate(nullptr));
    Value holder = plist::dict({{"id", Value::retained(uuid.get())}});
    EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, holder.get(), 0), nullptr);
    EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, nested(600).get(), 0), nullptr);
}

TEST(CFPropertyListCreateXMLData, WritesTheStandardFormWithSortedKeysTabsAndEscapes) {
    Value list = plist::dict({
        {"b", plist::array({plist::integer(-3), plist::boolean(true), plist::real(0.5)})},
        {"a&<>", plist::str("x < y && y > z\r\n")},
        {"c", plist::data({'M', 'e', 'm', 'o'})},
        {"d", plist::date(819651600.75)},
        {"e", plist::dict({})},
        {"f", plist::array({})},
    });
    EXPECT_EQ(written(list.get()), std::string(kPrologue) +
                                       "<plist version=\"1.0\">\n"
                                       "<dict>\n"
                                       "\t<key>a&amp;&lt;&gt;</key>\n"
                                       "\t<string>x &lt; y &amp;&amp; y &gt; z&#13;\n</string>\n"
                                       "\t<key>b</key>\n"
                                       "\t<array>\n"
                                       "\t\t<integer>-3</integer>\n"
                                       "\t\t<true/>\n"
                                       "\t\t<real>0.5</real>\n"
                                       "\t</array>\n"
                                       "\t<key>c</key>\n"
                                       "\t<data>\n"
                                       "\tTWVtbw==\n"
                                       "\t</data>\n"
                                       "\t<key>d</key>\n"
                                       "\t<date>2026-12-22T17:00:00Z</date>\n"
                                       "\t<key>e</key>\n"
                                       "\t<dict/>\n"
                                       "\t<key>f</key>\n"
                                       "\t<array/>\n"
                                       "</dict>\n"
                                       "</plist>\n");
}

TEST(CFPropertyListCreateXMLData, RoundTripsEveryValueType) {
    std::vector<UInt8> bytes(200);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<UInt8>(i * 7);
    Value list = plist::dict({
        {"strings", plist::array({plist::str(""), plist::str("]]> & <![CDATA["),
                                  plist::str("line\r\nends\rand\ttabs"),
                                  plist::str("日本語 \U0001F600 \uFF71")})},
        {"numbers",
         plist::array({plist::integer(0), plist::integer(INT64_MIN), plist::integer(INT64_MAX),
                       plist::real(DBL_MAX), plist::real(-DBL_MIN), plist::real(5e-324),
                       plist::real(-INFINITY)})},
        {"dates",
         plist::array({plist::date(0), plist::date(-63113904000.0), plist::date(252423993599.0)})},
        {"data", plist::array({plist::data(bytes), plist::data({})})},
        {"nested", nested(qvplat::kMaxPropertyListDepth - 2)},
        {"Zebra", plist::boolean(false)},
        {"", plist::boolean(true)},
    });
    Value read = plist::parse(written(list.get()));
    EXPECT_TRUE(CFEqual(read.get(), list.get()))
        << "wrote " << plist::show(list.get()) << "read " << plist::show(read.get());
}

TEST(CFPropertyListCreateXMLData, RealsReadBackToTheSameBits) {
    std::mt19937_64 random(20261222);
    std::vector<double> values = {0.1, 1.0 / 3, -0.0, 1e23, 4.35, 2.5e-310, M_PI};
    while (values.size() < 2000) {
        UInt64 bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    for (double value : values) {
        Value read = plist::parse(written(plist::real(value).get()));
        double back = 0;
        ASSERT_TRUE(
            CFNumberGetValue(static_cast<CFNumberRef>(read.get()), kCFNumberFloat64Type, &back));
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0)
            << "wrote " << value << " read " << back;
    }
    Value nan = plist::parse(written(plist::real(NAN).get()));
    double back = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(nan.get()), kCFNumberFloat64Type, &back);
    EXPECT_TRUE(std::isnan(back));
}

TEST(CFPropertyListCreateData, RefusesWhatXMLCannotHold) {
    Value uuid(CFUUIDCreate(nullptr));
    CFMutableDictionaryRef numberKeyed = CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    Value numberKeyedValue(numberKeyed);
    CFDictionarySetValue(numberKeyed, plist::integer(1).get(), plist::str("one").get());
    struct Case {
        const char* label;
        Value list;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"UUID", plist::array({Value::retained(uuid.get())}), "CFUUID"},
        {"null object", plist::dict({{"n", Value::retained(kCFNull)}}), "CFNull"},
        {"number key", Value::retained(numberKeyed), "key is not a string"},
        {"control character", plist::str("bell\x07"), "cannot carry"},
        {"lone surrogate", Value(qvplat::String::create(u"a\xD800z")), "cannot carry"},
        {"date after 9999", plist::date(252423993600.0), "outside the years"},
        {"too deep", nested(600), "nested too deeply"},
    };
    for (const Case& c : cases) {
        CFErrorRef error = CFSTR("sentinel");
        Value xml(CFPropertyListCreateData(nullptr, c.list.get(), kCFPropertyListXMLFormat_v1_0, 0,
                                           &error));
        EXPECT_EQ(xml.get(), nullptr) << c.label;
        std::string why = qvplat::String::toUTF8(error);
        EXPECT_NE(why.find(c.errorMentions), std::string::npos) << c.label << ": " << why;
        if (error) CFRelease(error);
        EXPECT_FALSE(CFPropertyListIsValid(c.list.get(), kCFPropertyListXMLFormat_v1_0)) << c.label;
    }
    CFErrorRef error = nullptr;
    EXPECT_EQ(CFPropertyListCreateData(nullptr, plist::str("x").get(),
                                       kCFPropertyListBinaryFormat_v1_0, 0, &error),
              nullptr);
    EXPECT_NE(error, nullptr) << "the binary format is not written";
    if (error) CFRelease(error);
}

TEST(CFPropertyListIsValid, OpenStepFormHoldsOnlyStringsDataAndContainers) {
    Value textOnly = plist::dict({{"a", plist::array({plist::str("x"), plist::data({1})})}});
    Value withNumber = plist::array({plist::integer(1)});
    EXPECT_TRUE(CFPropertyListIsValid(textOnly.get(), kCFPropertyListOpenStepFormat));
    EXPECT_FALSE(CFPropertyListIsValid(withNumber.get(), kCFPropertyListOpenStepFormat));
    EXPECT_TRUE(CFPropertyListIsValid(withNumber.get(), kCFPropertyListXMLFormat_v1_0));
    EXPECT_FALSE(CFPropertyListIsValid(nullptr, kCFPropertyListXMLFormat_v1_0));
}

TEST(CFPropertyList, ReadingAndWritingLeakNothing) {
    std::size_t before = qvplat::Object::liveCount();
    {
        Value list = plist::parse(inPlist("<dict><key>a</key><array><string>x</string>"
                                          "<date>2026-12-22T17:00:00Z</date></array></dict>"),
                                  kCFPropertyListMutableContainersAndLeaves);
        written(list.get());
        Value copy(CFPropertyListCreateDeepCopy(nullptr, list.get(), 0));
        std::string error;
        plist::parse(inPlist("<dict><key>a</key><array><string>x</string></array>"), 0, &error);
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

}  // namespace
