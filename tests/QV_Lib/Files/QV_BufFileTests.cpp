#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Files/QV_BufFile.h"
#include "Support/QV_Lib/Files/StringStreams.h"

TEST(QV_BufFile, SizeBelowOneMeansA2048ByteBuffer) {
    for (int size : {0, -5}) {
        SCOPED_TRACE(size);
        RecordingBufFile file(size, std::string(5000, 'x'));
        file.Open(QV_File::kModeRead);
        file.ReadChar();
        EXPECT_EQ(file.calls, (LowCalls{"read 2048"}));
    }
}

TEST(QV_BufFile, OneByteReadsAskTheLowLevelFileOnceAndThrowReadShortPastTheEnd) {
    RecordingBufFile file(0, "0123456789");
    file.Open(QV_File::kModeRead);
    EXPECT_EQ(file.ReadChar(), '0');
    EXPECT_EQ(file.calls, (LowCalls{"read 2048"}));
    for (char expected = '1'; expected <= '9'; ++expected) EXPECT_EQ(file.ReadChar(), expected);
    EXPECT_EQ(file.calls.size(), 1u) << "the nine further bytes come from the buffer";
    EXPECT_EQ(thrownCode([&] { file.ReadChar(); }), -2008);
    EXPECT_EQ(thrownFrom([&] { file.ReadChar(); }), "QV_Lib/Files/QV_BufFile");
}

TEST(QV_BufFile, ReadsLargerThanTheBufferGoThroughItInWholeBuffers) {
    std::string contents;
    for (int i = 0; i < 100; ++i) contents += static_cast<char>('A' + i % 26);
    RecordingBufFile file(16, contents);
    file.Open(QV_File::kModeRead);
    std::string got(40, '-');
    file.Read(got.data(), 40);
    EXPECT_EQ(got, contents.substr(0, 40));
    EXPECT_EQ(file.calls, (LowCalls{"read 16", "read 16", "read 16"}));
    EXPECT_EQ(file.GetPos(), 40);
}

TEST(QV_BufFile, WritesStayPendingUntilTheBufferFillsOrIsFlushed) {
    RecordingBufFile file(0);
    file.Open(QV_File::kModeWrite);
    std::string data(5000, 'w');
    file.Write(data.data(), 5000);
    EXPECT_EQ(file.calls, (LowCalls{"write 2048", "write 2048"}));
    EXPECT_EQ(file.store.bytes.size(), 4096u);
    EXPECT_EQ(file.GetPos(), 5000) << "the position counts the pending bytes";
    file.Flush();
    EXPECT_EQ(file.calls.back(), "write 904");
    EXPECT_EQ(file.store.bytes, data);
}

TEST(QV_BufFile, PendingBytesAreWrittenBeforeResizingOrSeekingAway) {
    struct Case {
        const char* label;
        void (*act)(QV_File&);
        LowCalls calls;
    } cases[] = {
        {"SetSize", [](QV_File& f) { f.SetSize(2); }, {"write 5", "resize 2"}},
        {"SetPos", [](QV_File& f) { f.SetPos(1); }, {"write 5", "seek 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingBufFile file(0);
        file.Open(QV_File::kModeWrite);
        file.Write("hello", 5);
        c.act(file);
        EXPECT_EQ(file.calls, c.calls);
    }
}

TEST(QV_BufFile, PartialLowLevelWritesAreRetriedWithTheRest) {
    RecordingBufFile file(0);
    file.writeLimit = 2;
    file.Open(QV_File::kModeWrite);
    file.Write("abcde", 5);
    file.Flush();
    EXPECT_EQ(file.calls, (LowCalls{"write 5", "write 3", "write 1"}));
    EXPECT_EQ(file.store.bytes, "abcde");
    EXPECT_EQ(file.GetPos(), 5);
}

TEST(QV_BufFile, ALowLevelWriteOfNothingThrowsWriteShortAndKeepsThePendingBytes) {
    RecordingBufFile file(0);
    file.Open(QV_File::kModeWrite);
    file.Write("abc", 3);
    file.writeLimit = 0;
    EXPECT_EQ(thrownCode([&] { file.Flush(); }), -2010);
    EXPECT_EQ(file.GetPos(), 3);
    file.writeLimit = INT_MAX;
    file.Flush();
    EXPECT_EQ(file.store.bytes, "abc");
}

TEST(QV_BufFile, SeekingWithinTheBytesReadMovesOnlyTheIndex) {
    RecordingBufFile file(8, "0123456789ABCDEF");
    file.Open(QV_File::kModeRead);
    file.Skip(6);
    EXPECT_EQ(file.ReadChar(), '6');  // buffers bytes 6 to 13
    EXPECT_EQ(file.ReadChar(), '7');
    file.SetPos(6);
    EXPECT_EQ(file.ReadChar(), '6');
    file.SetPos(13);
    EXPECT_EQ(file.ReadChar(), 'D');
    EXPECT_EQ(file.calls, (LowCalls{"seek 6", "read 8"}));

    file.SetPos(14);  // just past the buffered bytes
    EXPECT_EQ(file.ReadChar(), 'E');
    EXPECT_EQ(file.calls, (LowCalls{"seek 6", "read 8", "seek 14", "read 8"}));
}

TEST(QV_BufFile, TheBufferServesOneDirectionAtATime) {
    RecordingBufFile file(0, "abc");
    file.Open(QV_File::kModeRead);
    EXPECT_EQ(thrownCode([&] { file.Open(QV_File::kModeRead); }), -2001);
    EXPECT_EQ(thrownCode([&] { file.WriteChar('x'); }), -2000);
    file.Close();

    RecordingBufFile both(0);
    EXPECT_EQ(thrownCode([&] { both.Open(QV_File::kModeReadWrite); }), -1300);
    EXPECT_EQ(both.GetMode(), QV_File::kModeClosed);
}

TEST(QV_BufFile, SizeIsUnavailableWhileWriting) {
    RecordingBufFile file(0, "abc");
    EXPECT_EQ(thrownCode([&] { file.GetSize(); }), -2000);
    file.Open(QV_File::kModeWrite);
    EXPECT_EQ(thrownCode([&] { file.GetSize(); }), -1300);
    EXPECT_EQ(thrownCode([&] { file.IsEOF(); }), -1300);
}

TEST(QV_BufFile, OpenStartsFromWhereTheLowLevelFileStands) {
    // As a disk file opened for appending, whose mark is already at the end.
    RecordingBufFile file(0, "old");
    file.store.position = 3;
    file.Open(QV_File::kModeWrite);
    EXPECT_EQ(file.GetPos(), 3);
    file.Write("new", 3);
    file.Skip(0);
    file.WriteChar('!');
    file.Flush();
    EXPECT_EQ(file.store.bytes, "oldnew!");
}

TEST(QV_BufFile, TypedValuesCrossBufferEdges) {
    for (int size : {1, 3, 5}) {
        SCOPED_TRACE(size);
        RecordingBufFile writer(size);
        writer.Open(QV_File::kModeWrite);
        writer.SetLittleEndian(false);
        for (int i = 0; i < 20; ++i) {
            writer.WriteInteger(0x01020304 * i);
            writer.WriteShort(static_cast<short>(-i));
        }
        writer.Flush();
        RecordingBufFile reader(size, writer.store.bytes);
        reader.Open(QV_File::kModeRead);
        reader.SetLittleEndian(false);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(reader.ReadInteger(), 0x01020304 * i);
            EXPECT_EQ(reader.ReadShort(), -i);
        }
        EXPECT_EQ(thrownCode([&] { reader.ReadChar(); }), -2008);
    }
}

TEST(QV_BufFile, ReadLineAsksTheLowLevelFileOnlyForWholeBuffers) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    RecordingBufFile file(0, text);
    file.Open(QV_File::kModeRead);
    std::string line;
    int lines = 0;
    while (file.ReadLine(line) >= 0) EXPECT_EQ(line, "line " + std::to_string(lines++));
    EXPECT_EQ(lines, 300);
    LowCalls wholeBuffers(text.size() / 2048 + 1, "read 2048");
    wholeBuffers.push_back("read 2048");  // the one that finds the end
    EXPECT_EQ(file.calls, wholeBuffers) << "no size asked, no seek";
}

TEST(QV_BufFile, ReadLinePassesLowLevelErrorsOn) {
    RecordingBufFile file(0, "text\n");
    file.Open(QV_File::kModeRead);
    file.readError = -2007;
    std::string line;
    EXPECT_EQ(thrownCode([&] { file.ReadLine(line); }), -2007) << "not taken for the end";
}
