// Strings made from formats: printf's conversions with flags, widths, precisions and
// length modifiers, the platform's own conversions, and positional arguments.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;

std::u16string format(const char* utf8Format, ...) {
    va_list arguments;
    va_start(arguments, utf8Format);
    Owned<CFStringRef> str(CFStringCreateWithFormatAndArguments(
        nullptr, nullptr, CFStringMakeConstantString(utf8Format), arguments));
    va_end(arguments);
    EXPECT_TRUE(str) << utf8Format;
    return std::u16string(qvplat::String::view(str.get()));
}

std::string utf8(std::u16string_view text) {
    Owned<CFStringRef> str(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
    return qvplat::String::toUTF8(str.get());
}

struct FormatCase {
    const char* label;
    std::u16string got;
    std::u16string expected;
};

void check(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(utf8(c.got), utf8(c.expected)) << c.label;
    }
}

class StringFormat : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::Object::liveCount(), liveAtStart_) << "strings leaked";
    }
    std::size_t liveAtStart_ = qvplat::Object::liveCount();
};

TEST_F(StringFormat, IntegerConversions) {
    check({
        {"decimal", format("%d", 42), u"42"},
        {"width", format("[%5d]", 42), u"[   42]"},
        {"left-aligned", format("[%-5d]", 42), u"[42   ]"},
        {"zero-padded negative", format("%05d", -42), u"-0042"},
        {"plus sign", format("%+d", 7), u"+7"},
        {"blank sign", format("% d", 7), u" 7"},
        {"precision pads digits", format("%.4d", 7), u"0007"},
        {"hex", format("%x", 255), u"ff"},
        {"alternate upper hex", format("%#X", 255), u"0XFF"},
        {"octal", format("%o", 8), u"10"},
        {"unsigned", format("%u", -1), u"4294967295"},
        {"char modifier wraps", format("%hhd", 300), u"44"},
        {"short modifier wraps", format("%hu", 70000), u"4464"},
        {"long", format("%ld", LONG_MIN), u"-9223372036854775808"},
        {"long long", format("%lld", LLONG_MAX), u"9223372036854775807"},
        {"quad", format("%qd", -5LL), u"-5"},
        {"size", format("%zu", static_cast<std::size_t>(123)), u"123"},
        {"intmax", format("%jd", static_cast<std::intmax_t>(-9)), u"-9"},
        {"ptrdiff", format("%td", static_cast<std::ptrdiff_t>(11)), u"11"},
        {"long forms D U O", format("%D %U %O", -3L, 4UL, 8UL), u"-3 4 10"},
        {"star width", format("[%*d]", 4, 7), u"[   7]"},
        {"negative star width aligns left", format("[%*d]", -4, 7), u"[7   ]"},
        {"star precision", format("%.*d", 3, 5), u"005"},
    });
}

TEST_F(StringFormat, FloatingConversions) {
    check({
        {"fixed precision", format("%.3f", 3.14159), u"3.142"},
        {"default precision", format("%f", 1.5), u"1.500000"},
        {"exponent", format("%e", 12345.678), u"1.234568e+04"},
        {"general", format("%g %G", 0.0001, 1e20), u"0.0001 1E+20"},
        {"width and zero padding", format("%08.2f", -1.5), u"-0001.50"},
        {"long double", format("%.2Lf", static_cast<long double>(2.25)), u"2.25"},
        {"star precision", format("%.*f", 1, 0.25), u"0.2"},
        {"hex float", format("%a", 1.0), u"0x1p+0"},
    });
}

TEST_F(StringFormat, CharacterAndStringConversions) {
    const UniChar units[] = {0x65E5, 0x672C, 0};
    const UniChar pair[] = {0xD83D, 0xDE00, 0};
    const char unterminated[] = {'a', 'b', 'c'};
    check({
        {"percent", format("100%%"), u"100%"},
        {"char", format("%c%c", 'O', 'K'), u"OK"},
        {"char in the system encoding", format("%c", 0xB1), u"\uFF71"},
        {"UniChar", format("%C", 0x3042), u"あ"},
        {"C string", format("%s!", "abc"), u"abc!"},
        {"C string in Mac Japanese", format("%s", "\x93\xfa\x96\x7b"), u"日本"},
        {"precision keeps double-byte characters whole", format("[%.3s]", "\x93\xfa\x96\x7b"),
         u"[日]"},
        {"precision reads no further than it", format("%.2s", unterminated), u"ab"},
        {"precision cuts before a lead byte as high as FC", format("[%.2s]", "a\xFC\x40"), u"[a]"},
        {"precision keeps FD to FF, which start no character",
         format("[%.2s|%.2s|%.2s]", "a\xFD!", "a\xFE!", "a\xFF!"), u"[a\uFFFD|a\uFFFD|a\uFFFD]"},
        {"width pads strings", format("[%5s][%-4s]", "ab", "c"), u"[   ab][c   ]"},
        {"null C string", format("%s", static_cast<const char*>(nullptr)), u"(null)"},
        {"bad byte in a C string", format("%s", "a\x80z"), u"a\uFFFDz"},
        {"UniChar string", format("%S", units), u"日本"},
        {"UniChar string precision", format("%.1S", units), u"日"},
        {"precision keeps a surrogate pair whole", format("[%.1S]", pair), u"[]"},
        {"null UniChar string", format("%S", static_cast<const UniChar*>(nullptr)), u"(null)"},
        {"object", format("<%@>", CFSTR("日本")), u"<日本>"},
        {"object width and precision", format("[%4.1@]", CFSTR("ab")), u"[   a]"},
        {"null object", format("%@", static_cast<CFTypeRef>(nullptr)), u"(null)"},
        {"pointer", format("%p", reinterpret_cast<void*>(0x1234)), u"0x1234"},
        {"null pointer", format("[%6p]", static_cast<void*>(nullptr)), u"[   0x0]"},
        {"literal text around", format("日本%d語", 1), u"日本1語"},
    });
}

TEST_F(StringFormat, PositionalArguments) {
    check({
        {"reordered objects", format("%2$@ %1$@", CFSTR("a"), CFSTR("b")), u"b a"},
        {"one argument twice", format("%1$d-%1$d", 5), u"5-5"},
        {"types read in order of number", format("%2$.1f %1$d", 3, 2.5), u"2.5 3"},
        {"positional width", format("[%1$*2$d]", 7, 4), u"[   7]"},
        {"string after int", format("%2$s=%1$d", 3, "x"), u"x=3"},
    });
}

TEST_F(StringFormat, TextThatIsNoDirectiveIsCopied) {
    int written = -7;
    check({
        {"unknown conversion", format("%y"), u"%y"},
        {"lone percent at the end", format("50%"), u"50%"},
        {"argument zero", format("%0$d"), u"%0$d"},
        {"beyond the argument limit", format("%200$d"), u"%200$d"},
        {"%n writes nothing", format("%d%n!", 1, &written), u"1!"},
    });
    EXPECT_EQ(written, -7);
    EXPECT_EQ(format("%999999999d", 1).size(), 65536u) << "widths are capped";
}

TEST_F(StringFormat, CreateAndAppend) {
    EXPECT_EQ(CFStringCreateWithFormat(nullptr, nullptr, nullptr, 1), nullptr);
    Owned<CFStringRef> made(
        CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d/%@"), 3, CFSTR("x")));
    EXPECT_EQ(qvplat::String::view(made.get()), u"3/x");

    Owned<CFMutableStringRef> text(CFStringCreateMutable(nullptr, 0));
    CFStringAppendFormat(text.get(), nullptr, CFSTR("%s"), "ab");
    CFStringAppendFormat(text.get(), nullptr, CFSTR("%@%@"), text.get(), text.get());
    EXPECT_EQ(qvplat::String::view(text.get()), u"ababab");

    Owned<CFMutableStringRef> limited(CFStringCreateMutable(nullptr, 3));
    CFStringAppendFormat(limited.get(), nullptr, CFSTR("%d"), 1234);
    EXPECT_EQ(CFStringGetLength(limited.get()), 0) << "an append past the limit is refused";

    CFStringAppendFormat(const_cast<CFMutableStringRef>(made.get()), nullptr, CFSTR("!"));
    EXPECT_EQ(qvplat::String::view(made.get()), u"3/x") << "an immutable string stays unchanged";
}

}  // namespace
