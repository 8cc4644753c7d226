#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QV_Lib/Files/QV_File.h"
#include "QV_Lib/Files/QV_MemFile.h"
#include "Support/QV_Lib/Files/StringStreams.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text.push_back(static_cast<char>(value));
    return text;
}

struct TypedCase {
    const char* label;
    std::function<void(QV_File&)> write;
    std::string littleEndian;
    std::string bigEndian;
    std::function<void(QV_File&)> readBack;  // checks what it reads
};

const std::vector<TypedCase>& typedCases() {
    static const std::vector<TypedCase> cases = {
        {"char", [](QV_File& f) { f.WriteChar('\x81'); }, bytes({0x81}), bytes({0x81}),
         [](QV_File& f) { EXPECT_EQ(f.ReadChar(), '\x81'); }},
        {"unsigned char", [](QV_File& f) { f.WriteUChar(0xFE); }, bytes({0xFE}), bytes({0xFE}),
         [](QV_File& f) { EXPECT_EQ(f.ReadUChar(), 0xFE); }},
        {"short -2", [](QV_File& f) { f.WriteShort(-2); }, bytes({0xFE, 0xFF}), bytes({0xFF, 0xFE}),
         [](QV_File& f) { EXPECT_EQ(f.ReadShort(), -2); }},
        {"unsigned short", [](QV_File& f) { f.WriteUShort(0x8140); }, bytes({0x40, 0x81}),
         bytes({0x81, 0x40}), [](QV_File& f) { EXPECT_EQ(f.ReadUShort(), 0x8140); }},
        {"integer", [](QV_File& f) { f.WriteInteger(0x01020304); }, bytes({4, 3, 2, 1}),
         bytes({1, 2, 3, 4}), [](QV_File& f) { EXPECT_EQ(f.ReadInteger(), 0x01020304); }},
        {"unsigned integer", [](QV_File& f) { f.WriteUInteger(0xF0000001u); },
         bytes({0x01, 0, 0, 0xF0}), bytes({0xF0, 0, 0, 0x01}),
         [](QV_File& f) { EXPECT_EQ(f.ReadUInteger(), 0xF0000001u); }},
        {"long -2 in 4 bytes", [](QV_File& f) { f.WriteLong(-2); }, bytes({0xFE, 0xFF, 0xFF, 0xFF}),
         bytes({0xFF, 0xFF, 0xFF, 0xFE}), [](QV_File& f) { EXPECT_EQ(f.ReadLong(), -2L); }},
        {"unsigned long not sign-extended", [](QV_File& f) { f.WriteULong(0xFFFFFFFFul); },
         bytes({0xFF, 0xFF, 0xFF, 0xFF}), bytes({0xFF, 0xFF, 0xFF, 0xFF}),
         [](QV_File& f) { EXPECT_EQ(f.ReadULong(), 0xFFFFFFFFul); }},
    };
    return cases;
}

}  // namespace

TEST(QV_File, TypedValuesTakeTheFilesByteOrderOnTheStreamAndReadBack) {
    for (const TypedCase& c : typedCases()) {
        for (bool little : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (little ? ", little-endian" : ", big-endian"));
            StringFile file;
            file.SetLittleEndian(little);
            c.write(file);
            EXPECT_EQ(file.store.bytes, little ? c.littleEndian : c.bigEndian);
            file.SetPos(0);
            c.readBack(file);
            EXPECT_TRUE(file.IsEOF()) << "a typed read must take exactly its width";
        }
    }
}

TEST(QV_File, ReverseHelpersSwapTwoOrFourBytes) {
    short s = 0x1234;
    unsigned short us = 0xFF01;
    int i = 0x01020304;
    unsigned int ui = 0xFF000001u;
    long l = 0x000000FFL;  // its low 4 bytes reversed have the sign bit set
    unsigned long ul = 0x11223344ul;
    QV_File::ReverseShort(s);
    QV_File::ReverseUShort(us);
    QV_File::ReverseInteger(i);
    QV_File::ReverseUInteger(ui);
    QV_File::ReverseLong(l);
    QV_File::ReverseULong(ul);
    EXPECT_EQ(s, 0x3412);
    EXPECT_EQ(us, 0x01FF);
    EXPECT_EQ(i, 0x04030201);
    EXPECT_EQ(ui, 0x010000FFu);
    EXPECT_EQ(l, static_cast<long>(static_cast<int>(0xFF000000u)));
    EXPECT_EQ(ul, 0x44332211ul);
}

TEST(QV_File, StringsAreLengthPrefixedWithoutTerminator) {
    StringFile file;
    file.WriteString("");
    file.WriteString("\x93\xfa\x96\x7b");
    EXPECT_EQ(file.store.bytes, bytes({0, 0, 0, 0, 4, 0, 0, 0, 0x93, 0xfa, 0x96, 0x7b}));
    file.SetPos(0);
    EXPECT_EQ(file.ReadString(), "");
    EXPECT_EQ(file.ReadString(), "\x93\xfa\x96\x7b");
    EXPECT_TRUE(file.IsEOF());
}

TEST(QV_File, ReadStringOfZeroOrNegativeLengthReadsNothingMore) {
    StringFile file(bytes({0xFF, 0xFF, 0xFF, 0xFF, 'x'}));
    EXPECT_EQ(file.ReadString(), "");
    EXPECT_EQ(file.GetPos(), 4) << "only the length is read";
}

TEST(QV_File, ReadStringLongerThanTheRestThrowsReadShort) {
    for (int length : {5, 0x7FFFFFFF}) {  // the second would ask for 2 GB if taken at its word
        SCOPED_TRACE(length);
        StringFile file;
        file.WriteInteger(length);
        file.Write("abcd", 4);
        file.SetPos(0);
        EXPECT_EQ(thrownCode([&] { file.ReadString(); }), -2008);
    }
}

TEST(QV_File, ReadStringTakesLongStringsWhole) {
    std::string text(200000, 'q');
    text[150000] = 'r';
    StringFile file;
    file.WriteString(text);
    file.SetPos(0);
    EXPECT_EQ(file.ReadString(), text);
}

namespace {

struct StreamKind {
    const char* label;
    std::function<std::unique_ptr<QV_File>(const std::string&)> make;
};

std::unique_ptr<QV_File> bufferedOver(const std::string& contents, int bufferSize) {
    auto file = std::make_unique<RecordingBufFile>(bufferSize, contents);
    file->Open(QV_File::kModeRead);
    return file;
}

// Line reading takes different paths over an unbuffered stream, a memory file and buffers
// whose edges fall inside lines and between CR and LF.
const std::vector<StreamKind>& streamKinds() {
    static const std::vector<StreamKind> kinds = {
        {"unbuffered", [](const std::string& c) { return std::make_unique<StringFile>(c); }},
        {"memory file",
         [](const std::string& c) {
             return std::make_unique<QV_MemFile>(c.data(), static_cast<int>(c.size()));
         }},
        {"buffer of 1", [](const std::string& c) { return bufferedOver(c, 1); }},
        {"buffer of 2", [](const std::string& c) { return bufferedOver(c, 2); }},
        {"buffer of 3", [](const std::string& c) { return bufferedOver(c, 3); }},
        {"buffer of 2048", [](const std::string& c) { return bufferedOver(c, 0); }},
    };
    return kinds;
}

std::vector<std::string> allLines(QV_File& file) {
    std::vector<std::string> lines;
    std::string line = "sentinel";
    for (int length; (length = file.ReadLine(line)) >= 0;) {
        EXPECT_EQ(length, static_cast<int>(line.size()));
        lines.push_back(line);
    }
    EXPECT_EQ(line, "") << "the end of the stream leaves the line empty";
    EXPECT_EQ(file.ReadLine(line), -1) << "the end stays the end";
    return lines;
}

}  // namespace

TEST(QV_File, ReadLineEndsLinesAtCrOrLfOrBothAndStopsAtTheEnd) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* label;
        std::string contents;
        Lines lines;
    } cases[] = {
        {"mixed ends", "a\r\nb\rc\n", {"a", "b", "c"}},
        {"empty stream", "", {}},
        {"empty lines between LF", "\n\n", {"", ""}},
        {"empty line inside", "ab\n\ncd", {"ab", "", "cd"}},
        {"CR as the last byte", "xyz\r", {"xyz"}},
        {"CR then CR LF", "\r\r\n", {"", ""}},
        {"LF CR is two ends", "p\n\rq", {"p", "", "q"}},
        {"no line end", "abcdef", {"abcdef"}},
        {"Shift-JIS kept whole", "\x93\xfa\x96\x7b\r\n\x8c\xea", {"\x93\xfa\x96\x7b", "\x8c\xea"}},
    };
    for (const StreamKind& kind : streamKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.label) + ": " + c.label);
            auto file = kind.make(c.contents);
            EXPECT_EQ(allLines(*file), c.lines);
        }
    }
}

// The lines as the byte-at-a-time reading defines them.
std::vector<std::string> referenceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(QV_File, ReadLineFindsLineEndsAtEveryOffsetOfLongLines) {
    // Lines of 0 to 70 bytes put the ends at every place within the scanner's blocks.
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::string text;
    for (int length = 0; length <= 70; ++length) {
        for (int i = 0; i < length; ++i) text += static_cast<char>(i % 2 ? 0x82 : 'a' + i % 26);
        text += ends[length % 3];
    }
    text += std::string(40, 'z');  // a last line without an end
    for (const StreamKind& kind : streamKinds()) {
        SCOPED_TRACE(kind.label);
        auto file = kind.make(text);
        EXPECT_EQ(allLines(*file), referenceLines(text));
    }
}

TEST(QV_File, ReadLineLeavesTheByteAfterALoneCrUnread) {
    for (const StreamKind& kind : streamKinds()) {
        SCOPED_TRACE(kind.label);
        auto file = kind.make("ab\rcd");
        std::string line;
        ASSERT_EQ(file->ReadLine(line), 2);
        EXPECT_EQ(file->GetPos(), 3);
        EXPECT_EQ(file->ReadChar(), 'c');
    }
}

TEST(QV_File, EmptyOpenStreamIsAtItsEndAndSkipMovesBothWays) {
    StringFile empty;
    EXPECT_TRUE(empty.IsEOF());

    StringFile file("0123456789");
    file.Skip(7);
    file.Skip(-3);
    EXPECT_EQ(file.GetPos(), 4);
    EXPECT_EQ(file.ReadChar(), '4');
    EXPECT_FALSE(file.IsEOF());
}

TEST(QV_File, AccessWithoutTheNeededModeThrowsNotOpen) {
    struct Case {
        const char* label;
        int mode;
        std::function<void(QV_File&)> access;
    } cases[] = {
        {"read closed", QV_File::kModeClosed, [](QV_File& f) { f.ReadChar(); }},
        {"write closed", QV_File::kModeClosed, [](QV_File& f) { f.WriteChar('x'); }},
        {"position closed", QV_File::kModeClosed, [](QV_File& f) { f.GetPos(); }},
        {"seek closed", QV_File::kModeClosed, [](QV_File& f) { f.SetPos(0); }},
        {"size closed", QV_File::kModeClosed, [](QV_File& f) { f.GetSize(); }},
        {"resize closed", QV_File::kModeClosed, [](QV_File& f) { f.SetSize(0); }},
        {"line closed", QV_File::kModeClosed,
         [](QV_File& f) {
             std::string line;
             f.ReadLine(line);
         }},
        {"read write-only", QV_File::kModeWrite, [](QV_File& f) { f.ReadInteger(); }},
        {"write read-only", QV_File::kModeRead, [](QV_File& f) { f.WriteString("x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StringFile file("some bytes", c.mode);
        EXPECT_EQ(thrownCode([&] { c.access(file); }), -2000);
        EXPECT_EQ(thrownFrom([&] { c.access(file); }), "QV_Lib/Files/QV_File");
    }
}

TEST(QV_File, CloseEndsAccess) {
    StringFile file("abc");
    file.Close();
    EXPECT_EQ(file.GetMode(), QV_File::kModeClosed);
    EXPECT_EQ(thrownCode([&] { file.ReadChar(); }), -2000);
}

TEST(QV_File, ShortReadThrowsReadShortAfterTakingWhatWasThere) {
    StringFile file("abc");
    char buffer[8] = "-------";
    EXPECT_EQ(thrownCode([&] { file.Read(buffer, 5); }), -2008);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(thrownCode([&] { file.Read(buffer, -1); }), -2008) << "a negative count";
}

TEST(QV_File, LowLevelOperationsOfTheBaseAreUnsupported) {
    QV_File bare;
    bare.Open(QV_File::kModeReadWrite);
    std::vector<std::function<void()>> accesses = {
        [&] { bare.ReadChar(); }, [&] { bare.WriteChar('x'); }, [&] { bare.GetPos(); },
        [&] { bare.SetPos(0); },  [&] { bare.GetSize(); },      [&] { bare.SetSize(0); },
    };
    for (std::size_t i = 0; i < accesses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(thrownCode(accesses[i]), -1300);
    }
}
