#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;
using qvplat::String;

// Owned results, so a failing expectation leaks nothing and leak checks stay meaningful.
using URL = Owned<CFURLRef>;
using Text = Owned<CFStringRef>;

Text text(const std::string& utf8) { return Text(String::fromUTF8(utf8)); }

URL url(const std::string& string, CFURLRef base = nullptr) {
    return URL(CFURLCreateWithString(nullptr, text(string).get(), base));
}

// "(null)" for a null string, so expectations can say that null was expected.
std::string utf8(CFStringRef string) { return string ? String::toUTF8(string) : "(null)"; }
std::string utf8(const Text& string) { return utf8(string.get()); }
std::string stringOf(const URL& u) { return u ? utf8(CFURLGetString(u.get())) : "(null)"; }
std::string absoluteOf(const URL& u) { return stringOf(URL(CFURLCopyAbsoluteURL(u.get()))); }

TEST(CFURLCreateWithString, AcceptsURIsAndRelativeReferences) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {
        {"http://example.com/a/b?q=1&r=2#frag", "http", "example.com"},
        {"HTTP://EXAMPLE.COM:8080/", "HTTP", "EXAMPLE.COM"},
        {"http://user:pw@host.jp/", "http", "host.jp"},
        {"http://[2001:db8::1]:80/x", "http", "2001:db8::1"},
        {"http://[::ffff:192.0.2.1]/", "http", "::ffff:192.0.2.1"},
        {"http://[1:2:3:4:5:6:7:8]/", "http", "1:2:3:4:5:6:7:8"},
        {"http://[v1.fe80::a+en1]/", "http", "v1.fe80::a+en1"},
        {"http://%E6%97%A5%E6%9C%AC.jp/", "http", "日本.jp"},
        {"http://host:/", "http", "host"},
        {"file:///Users/me/Memo.txt", "file", "(null)"},
        {"file://localhost/etc/hosts", "file", "localhost"},
        {"mailto:user@example.com", "mailto", "(null)"},
        {"urn:isbn:0451450523", "urn", "(null)"},
        {"x-y+z.w:rest", "x-y+z.w", "(null)"},
        {"a/b%20c;p=1", "(null)", "(null)"},
        {"./a:b", "(null)", "(null)"},
        {"//host/p", "(null)", "host"},
        {"?x=/?", "(null)", "(null)"},
        {"#f/?:@", "(null)", "(null)"},
        {"", "(null)", "(null)"},
        {"http://h/!$&'()*+,;=:@-._~", "http", "h"},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        URL u = url(c.text);
        ASSERT_TRUE(u) << "'" << c.text << "' must be accepted";
        EXPECT_EQ(CFGetTypeID(u.get()), CFURLGetTypeID());
        EXPECT_EQ(stringOf(u), c.text);
        EXPECT_EQ(utf8(Text(CFURLCopyScheme(u.get()))), c.scheme) << c.text;
        EXPECT_EQ(utf8(Text(CFURLCopyHostName(u.get()))), c.host) << c.text;
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFURLCreateWithString, RefusesTextThatIsNoURL) {
    struct Case {
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"space", "http://exa mple.com/"},
        {"space in a relative path", "a b"},
        {"bad escape", "http://example.com/%zz"},
        {"truncated escape", "http://example.com/%4"},
        {"lone percent", "100%"},
        {"angle brackets", "http://example.com/<a>"},
        {"double quote", "http://example.com/a\"b"},
        {"bar", "http://example.com/a|b"},
        {"braces", "http://example.com/{a}"},
        {"caret", "a^b"},
        {"backquote", "a`b"},
        {"backslash", "a\\b"},
        {"tab", "http://host/\t"},
        {"non-ASCII", "http://host/日本"},
        {"scheme starting with a digit", "1http://x"},
        {"empty scheme", ":nothing"},
        {"colon in a relative first segment", "a:b c"},
        {"port with letters", "http://host:80a/"},
        {"unclosed IPv6 literal", "http://[::1/"},
        {"nine IPv6 groups", "http://[1:2:3:4:5:6:7:8:9]/"},
        {"two IPv6 gaps", "http://[1::2::3]/"},
        {"bad IPv4 tail", "http://[::ffff:256.0.0.1]/"},
        {"text after IPv6 literal", "http://[::1]x/"},
        {"two at signs", "http://a@b@c/"},
        {"second hash", "http://host/#a#b"},
        {"brackets in path", "http://host/[x]"},
        {"bracket in host", "http://ho[st/"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(url(c.text)) << c.label << ": '" << c.text << "' must be refused";
    }
    EXPECT_EQ(CFURLCreateWithString(nullptr, nullptr, nullptr), nullptr);
}

TEST(CFURLCopyAbsoluteURL, ResolvesAsRFC3986SectionFiveDoes) {
    URL base = url("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    struct Case {
        const char* reference;
        const char* resolved;
    };
    // The examples of RFC 3986 section 5.4, normal and abnormal.
    const Case cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http:g"},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        URL relative = url(c.reference, base.get());
        ASSERT_TRUE(relative) << c.reference;
        EXPECT_EQ(stringOf(relative), c.reference) << "the string stays as given";
        EXPECT_EQ(absoluteOf(relative), c.resolved) << c.reference;
        bool absolute = std::strchr(c.reference, ':') != nullptr;
        EXPECT_EQ(CFURLGetBaseURL(relative.get()), absolute ? nullptr : base.get())
            << c.reference << ": only a reference without a scheme keeps its base";
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFURLCopyAbsoluteURL, ResolvesThroughAChainOfBasesAndTakesSchemeAndHostFromThem) {
    URL root = url("http://example.com/a/b/");
    URL middle = url("../c/", root.get());
    URL leaf = url("d.txt?x", middle.get());
    EXPECT_EQ(absoluteOf(leaf), "http://example.com/a/c/d.txt?x");
    EXPECT_EQ(utf8(Text(CFURLCopyScheme(leaf.get()))), "http");
    EXPECT_EQ(utf8(Text(CFURLCopyHostName(leaf.get()))), "example.com");
    URL absolute(CFURLCopyAbsoluteURL(root.get()));
    EXPECT_EQ(absolute.get(), root.get()) << "an absolute URL is its own absolute URL";
}

TEST(CFURLCreateWithBytes, ReadsTheBytesInTheGivenEncoding) {
    const char* ascii = "http://example.com/a%20b";
    URL fromUTF8(CFURLCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(ascii),
                                      std::strlen(ascii), kCFStringEncodingUTF8, nullptr));
    EXPECT_EQ(stringOf(fromUTF8), ascii);
    URL base = url("http://example.com/dir/");
    const UInt8 relative[] = {'x', '.', 't', 'x', 't'};
    URL fromMacJapanese(
        CFURLCreateWithBytes(nullptr, relative, 5, kCFStringEncodingMacJapanese, base.get()));
    EXPECT_EQ(absoluteOf(fromMacJapanese), "http://example.com/dir/x.txt");
    const UInt8 kanji[] = {'h', ':', 0x93, 0xFA};  // "h:日" in Shift-JIS: not URL characters
    EXPECT_EQ(CFURLCreateWithBytes(nullptr, kanji, 4, kCFStringEncodingShiftJIS, nullptr), nullptr);
    const UInt8 invalid[] = {'h', ':', 0xFF};
    EXPECT_EQ(CFURLCreateWithBytes(nullptr, invalid, 3, kCFStringEncodingUTF8, nullptr), nullptr);
}

TEST(CFURLCreateWithFileSystemPath, EncodesAbsolutePathsAndRoundTrips) {
    struct Case {
        const char* path;
        bool isDirectory;
        const char* url;
        const char* pathBack;
    };
    const Case cases[] = {
        {"/Users/me/Memo.txt", false, "file:///Users/me/Memo.txt", "/Users/me/Memo.txt"},
        {"/Users/me/Docs", true, "file:///Users/me/Docs/", "/Users/me/Docs"},
        {"/Users/me/Docs/", false, "file:///Users/me/Docs", "/Users/me/Docs"},
        {"/", true, "file:///", "/"},
        {"/", false, "file:///", "/"},
        {"/a b/c#d?e%f", false, "file:///a%20b/c%23d%3Fe%25f", "/a b/c#d?e%f"},
        {"/日本/メモ.txt", false, "file:///%E6%97%A5%E6%9C%AC/%E3%83%A1%E3%83%A2.txt",
         "/日本/メモ.txt"},
        {"/a;b=c@d:e+f", false, "file:///a;b=c@d:e+f", "/a;b=c@d:e+f"},
        {"/[x]\"<>", false, "file:///%5Bx%5D%22%3C%3E", "/[x]\"<>"},
        {"//twice", false, "file:////twice", "//twice"},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        URL u(CFURLCreateWithFileSystemPath(nullptr, text(c.path).get(), kCFURLPOSIXPathStyle,
                                            c.isDirectory));
        ASSERT_TRUE(u) << c.path;
        EXPECT_EQ(stringOf(u), c.url) << c.path;
        EXPECT_EQ(CFURLGetBaseURL(u.get()), nullptr) << c.path;
        EXPECT_EQ(CFURLHasDirectoryPath(u.get()), c.isDirectory || std::strcmp(c.path, "/") == 0)
            << c.path;
        EXPECT_EQ(utf8(Text(CFURLCopyFileSystemPath(u.get(), kCFURLPOSIXPathStyle))), c.pathBack)
            << c.path;
        UInt8 buffer[256];
        ASSERT_TRUE(CFURLGetFileSystemRepresentation(u.get(), true, buffer, sizeof buffer))
            << c.path;
        EXPECT_EQ(reinterpret_cast<const char*>(buffer), std::string(c.pathBack)) << c.path;
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFURLCreateWithFileSystemPath, TakesRelativePathsAgainstTheWorkingDirectory) {
    std::string cwd = std::filesystem::current_path().string();
    URL u(CFURLCreateWithFileSystemPath(nullptr, text("a:b/c d.txt").get(), kCFURLPOSIXPathStyle,
                                        false));
    ASSERT_TRUE(u);
    EXPECT_EQ(stringOf(u), "a%3Ab/c%20d.txt") << "a colon in the first segment would be a scheme";
    ASSERT_NE(CFURLGetBaseURL(u.get()), nullptr);
    EXPECT_TRUE(CFURLHasDirectoryPath(CFURLGetBaseURL(u.get())));
    EXPECT_EQ(utf8(Text(CFURLCopyFileSystemPath(u.get(), kCFURLPOSIXPathStyle))), "a:b/c d.txt");
    UInt8 buffer[4096];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(u.get(), true, buffer, sizeof buffer));
    EXPECT_EQ(reinterpret_cast<const char*>(buffer), cwd + "/a:b/c d.txt");
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(u.get(), false, buffer, sizeof buffer));
    EXPECT_EQ(reinterpret_cast<const char*>(buffer), std::string("a:b/c d.txt"));
}

TEST(CFURLCreateWithFileSystemPath, RefusesWhatIsNoPath) {
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, text("").get(), kCFURLPOSIXPathStyle, false),
              nullptr);
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, nullptr, kCFURLPOSIXPathStyle, false),
              nullptr);
    const UniChar withNul[] = {'/', 'a', 0, 'b'};
    Text nul(CFStringCreateWithCharacters(nullptr, withNul, 4));
    EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, nul.get(), kCFURLPOSIXPathStyle, false),
              nullptr);
    URL file = url("file:///a/b");
    EXPECT_EQ(CFURLCopyFileSystemPath(file.get(), kCFURLHFSPathStyle), nullptr);
}

TEST(CFURLCreateFromFileSystemRepresentation, KeepsBytesThatAreNotUTF8) {
    const UInt8 path[] = {'/', 't', 'm', 'p', '/', 0xFF, 0x41};
    URL u(CFURLCreateFromFileSystemRepresentation(nullptr, path, sizeof path, true));
    EXPECT_EQ(stringOf(u), "file:///tmp/%FFA/");
    UInt8 buffer[16];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(u.get(), true, buffer, sizeof buffer));
    EXPECT_EQ(std::memcmp(buffer, path, sizeof path), 0);
    EXPECT_EQ(buffer[sizeof path], 0);
    EXPECT_EQ(CFURLCopyFileSystemPath(u.get(), kCFURLPOSIXPathStyle), nullptr)
        << "no string can hold bytes that are not UTF-8";
    const UInt8 cString[] = "/tmp/x";
    URL cut(CFURLCreateFromFileSystemRepresentation(nullptr, cString, sizeof cString, false));
    EXPECT_EQ(stringOf(cut), "file:///tmp/x") << "the path ends at its NUL";
}

TEST(CFURLGetFileSystemRepresentation, KeepsToTheBufferAndToLocalFileURLs) {
    URL file = url("file:///tmp/abc");
    UInt8 buffer[16];
    std::memset(buffer, '*', sizeof buffer);
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(file.get(), true, buffer, 8))
        << "8 bytes and the NUL need 9";
    EXPECT_EQ(buffer[0], '*') << "a failed call writes nothing";
    EXPECT_TRUE(CFURLGetFileSystemRepresentation(file.get(), true, buffer, 9));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), "/tmp/abc");
    struct Case {
        const char* label;
        const char* url;
    };
    const Case refused[] = {
        {"web URL", "http://host/tmp/abc"},
        {"remote file", "file://server/tmp/abc"},
        {"NUL escape", "file:///tmp/a%00b"},
        {"relative without base", "tmp/abc"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(CFURLGetFileSystemRepresentation(url(c.url).get(), true, buffer, 16))
            << c.label;
    }
    URL localhost = url("FILE://LocalHost/etc/");
    EXPECT_TRUE(CFURLGetFileSystemRepresentation(localhost.get(), true, buffer, 16));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), "/etc");
}

TEST(CFURL, LastComponentAndExtensionComeFromThePath) {
    struct Case {
        const char* url;
        const char* last;
        const char* extension;
        bool directory;
    };
    const Case cases[] = {
        {"file:///a/b/Memo.txt", "Memo.txt", "txt", false},
        {"file:///a/b/Folder/", "Folder", "(null)", true},
        {"file:///", "/", "(null)", true},
        {"file:///a/archive.tar.gz", "archive.tar.gz", "gz", false},
        {"file:///a/.profile", ".profile", "(null)", false},
        {"file:///a/name.", "name.", "(null)", false},
        {"file:///a/%E3%83%A1%E3%83%A2.txt", "メモ.txt", "txt", false},
        {"http://host", "", "(null)", false},
        {"http://host/a?x=1.2#y.z", "a", "(null)", false},
        {"memo.txt", "memo.txt", "txt", false},
    };
    for (const Case& c : cases) {
        URL u = url(c.url);
        ASSERT_TRUE(u) << c.url;
        EXPECT_EQ(utf8(Text(CFURLCopyLastPathComponent(u.get()))), c.last) << c.url;
        EXPECT_EQ(utf8(Text(CFURLCopyPathExtension(u.get()))), c.extension) << c.url;
        EXPECT_EQ(CFURLHasDirectoryPath(u.get()), c.directory) << c.url;
    }
}

TEST(CFURL, CopiesWithPathComponentsAndExtensionsAddedOrRemoved) {
    struct Case {
        const char* label;
        const char* url;
        std::function<CFURLRef(CFURLRef)> edit;
        const char* expected;
    };
    auto append = [](const char* component, bool isDirectory) {
        return [=](CFURLRef u) {
            return CFURLCreateCopyAppendingPathComponent(nullptr, u, text(component).get(),
                                                         isDirectory);
        };
    };
    auto appendExtension = [](const char* extension) {
        return [=](CFURLRef u) {
            return CFURLCreateCopyAppendingPathExtension(nullptr, u, text(extension).get());
        };
    };
    auto deleteLast = [](CFURLRef u) {
        return CFURLCreateCopyDeletingLastPathComponent(nullptr, u);
    };
    auto deleteExtension = [](CFURLRef u) {
        return CFURLCreateCopyDeletingPathExtension(nullptr, u);
    };
    const Case cases[] = {
        {"append to a folder", "file:///a/b/", append("c.txt", false), "file:///a/b/c.txt"},
        {"append a folder", "file:///a/b", append("c", true), "file:///a/b/c/"},
        {"append with escapes", "http://host", append("x y#", false), "http://host/x%20y%23"},
        {"append keeps the query", "http://h/a?q", append("c", false), "http://h/a/c?q"},
        {"append to an empty reference", "", append("b:c", false), "b%3Ac"},
        {"delete a file name", "file:///a/b/c.txt", deleteLast, "file:///a/b/"},
        {"delete a folder name", "file:///a/b/", deleteLast, "file:///a/"},
        {"delete at the root", "file:///", deleteLast, "file:///"},
        {"delete the only relative segment", "a", deleteLast, "./"},
        {"delete from ..", "..", deleteLast, "../../"},
        {"delete from .", "a/.", deleteLast, "a/../"},
        {"add an extension", "file:///a/memo", appendExtension("txt"), "file:///a/memo.txt"},
        {"add an extension to a folder", "file:///a/dir/", appendExtension("app"),
         "file:///a/dir.app/"},
        {"no extension at the root", "file:///", appendExtension("txt"), "(null)"},
        {"no extension with a slash", "file:///a", appendExtension("t/x"), "(null)"},
        {"no empty extension", "file:///a", appendExtension(""), "(null)"},
        {"delete an extension", "file:///a/memo.txt", deleteExtension, "file:///a/memo"},
        {"delete the last extension of a folder", "file:///a/x.tar.gz/", deleteExtension,
         "file:///a/x.tar/"},
        {"a dot file has no extension", "file:///a/.profile", deleteExtension,
         "file:///a/.profile"},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        URL u = url(c.url);
        ASSERT_TRUE(u) << c.label;
        EXPECT_EQ(stringOf(URL(c.edit(u.get()))), c.expected) << c.label;
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFURL, EditsOfARelativeURLKeepItsBase) {
    URL base = url("file:///a/");
    URL relative = url("b/", base.get());
    URL appended(
        CFURLCreateCopyAppendingPathComponent(nullptr, relative.get(), text("c").get(), false));
    EXPECT_EQ(stringOf(appended), "b/c");
    EXPECT_EQ(CFURLGetBaseURL(appended.get()), base.get());
    EXPECT_EQ(absoluteOf(appended), "file:///a/b/c");
    URL queryOnly = url("?q", base.get());
    EXPECT_EQ(utf8(Text(CFURLCopyLastPathComponent(queryOnly.get()))), "a")
        << "a reference without a path of its own takes its base's";
}

TEST(CFURL, EqualWhenStringAndBaseAreEqual) {
    URL base = url("http://h/");
    URL otherBase = url("http://other/");
    URL a = url("x", base.get());
    URL b = url("x", url("http://h/").get());
    URL c = url("x", otherBase.get());
    URL d = url("x");
    EXPECT_TRUE(CFEqual(a.get(), b.get()));
    EXPECT_EQ(CFHash(a.get()), CFHash(b.get()));
    EXPECT_FALSE(CFEqual(a.get(), c.get()));
    EXPECT_FALSE(CFEqual(a.get(), d.get()));
    EXPECT_EQ(utf8(Text(CFCopyDescription(a.get()))), "x -- http://h/");
}

}  // namespace
