#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/StringsTable.h"
#include "Support/Platform/CoreFoundation/PropertyListValues.h"

namespace {

using plist::Value;

Value readTable(const std::string& bytes, std::string* error = nullptr) {
    return Value(qvplat::readStringsTable(
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, error));
}

Value table(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::pair<std::string, Value>> values;
    for (const auto& [key, text] : entries) values.emplace_back(key, plist::str(text));
    return plist::dict(values);
}

enum class Order { BigEndian, LittleEndian };

std::string utf16(std::u16string_view text, Order order, bool withMark) {
    std::string bytes;
    auto put = [&](char16_t unit) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += order == Order::BigEndian ? high : low;
        bytes += order == Order::BigEndian ? low : high;
    };
    if (withMark) put(0xFEFF);
    for (char16_t unit : text) put(unit);
    return bytes;
}

TEST(StringsTable, ReadsEntriesCommentsAndEscapes) {
    struct Case {
        const char* label;
        std::string text;
        Value expected;
    };
    const Case cases[] = {
        {"empty file", "", table({})},
        {"only comments", "/* header */\n// note\n", table({})},
        {"pairs and comments",
         "/* Button titles */\n\"OK\" = \"了解\";\n// the other one\n\"Cancel\"=\"取消\" ;\n",
         table({{"OK", "了解"}, {"Cancel", "取消"}})},
        {"comment between the parts", "\"a\" /* here */ = /* and here */ \"b\";",
         table({{"a", "b"}})},
        {"slashes inside quotes are text", "\"url\" = \"http://x/*y*/\";",
         table({{"url", "http://x/*y*/"}})},
        {"bare key and value", "ToolLabel = Memo_1.0-beta/$x:y;",
         table({{"ToolLabel", "Memo_1.0-beta/$x:y"}})},
        {"single quotes", "'it\"s' = 'a \\'b\\'';", table({{"it\"s", "a 'b'"}})},
        {"key alone maps to itself", "\"Done\";", table({{"Done", "Done"}})},
        {"escapes", "\"k\" = \"\\n\\t\\r\\\"\\\\\\a\\b\\f\\v\\q\";",
         table({{"k", "\n\t\r\"\\\a\b\f\vq"}})},
        {"unicode escapes", "\"k\" = \"\\U65E5\\u672C\\U41\\Ux\";", table({{"k", "日本AUx"}})},
        {"octal escapes", "\"k\" = \"\\101\\0611\\351\";", table({{"k", "A11é"}})},
        {"escaped line end", "\"k\" = \"a\\\nb\";", table({{"k", "a\nb"}})},
        {"repeated key keeps the last", "a = 1; a = 2;", table({{"a", "2"}})},
        {"braces", "{ a = b; \"c\" = \"d\"; }\n", table({{"a", "b"}, {"c", "d"}})},
        {"UTF-8 mark", "\xEF\xBB\xBF\"a\" = \"ア\";", table({{"a", "ア"}})},
        {"XML property list",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>OK</key><string>了解</string></dict></plist>",
         table({{"OK", "了解"}})},
    };
    for (const Case& c : cases) {
        std::string error;
        Value read = readTable(c.text, &error);
        EXPECT_TRUE(CFEqual(read.get(), c.expected.get()))
            << c.label << ": expected " << plist::show(c.expected.get()) << "got "
            << plist::show(read.get()) << " (" << error << ")";
    }
}

TEST(StringsTable, ReadsUTF16InEitherOrder) {
    const std::u16string text = u"/* 日本 */\n\"Title\" = \"メモ\";\n";
    const Value expected = table({{"Title", "メモ"}});
    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"big-endian with mark", utf16(text, Order::BigEndian, true)},
        {"little-endian with mark", utf16(text, Order::LittleEndian, true)},
        {"big-endian without mark", utf16(text, Order::BigEndian, false)},
        {"little-endian without mark", utf16(text, Order::LittleEndian, false)},
        {"XML in little-endian UTF-16",
         utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><dict><key>Title</key>"
               u"<string>メモ</string></dict></plist>",
               Order::LittleEndian, true)},
    };
    for (const Case& c : cases) {
        std::string error;
        Value read = readTable(c.bytes, &error);
        EXPECT_TRUE(CFEqual(read.get(), expected.get()))
            << c.label << ": got " << plist::show(read.get()) << " (" << error << ")";
    }
}

TEST(StringsTable, RefusesMalformedTablesSayingWhere) {
    struct Case {
        const char* label;
        std::string text;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"missing semicolon", "\"a\" = \"b\"\n\"c\" = \"d\";",
         "missing ';' after an entry on line 2"},
        {"missing final semicolon", "\"a\" = \"b\"", "missing ';'"},
        {"unterminated string", "\"a\" = \"b;\n", "unterminated string"},
        {"backslash at the end", "\"a\" = \"b\\", "unterminated string"},
        {"unterminated comment", "\"a\" = \"b\"; /* open", "unterminated comment"},
        {"no value after equals", "\"a\" = ;", "unexpected character"},
        {"equals at the end", "\"a\" =", "missing at the end"},
        {"stray equals", "= \"b\";", "unexpected character"},
        {"character not allowed bare", "a = b@c;", "missing ';'"},
        {"two values", "a = b c;", "missing ';'"},
        {"unclosed braces", "{ a = b;", "missing '}'"},
        {"text after braces", "{ a = b; } c", "after the table"},
        {"invalid UTF-8", "\"a\" = \"\xC3\x28\";", "neither UTF-8 nor UTF-16"},
        {"odd UTF-16 length", std::string("\xFF\xFE\x61\x00\x3D", 5), "neither UTF-8 nor UTF-16"},
        {"XML that is no dictionary", "<plist><array/></plist>", "not a dictionary"},
        {"malformed XML", "<plist><dict><key>a</key></dict></plist>", "has no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        Value read = readTable(c.text, &error);
        EXPECT_EQ(read.get(), nullptr) << c.label << ": read as " << plist::show(read.get());
        EXPECT_NE(error.find(c.errorMentions), std::string::npos)
            << c.label << ": expected the error to mention \"" << c.errorMentions << "\", got \""
            << error << "\"";
    }
}

}  // namespace
