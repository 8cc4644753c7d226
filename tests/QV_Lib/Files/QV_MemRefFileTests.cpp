#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Files/QV_MemRefFile.h"
#include "Support/QV_Lib/Files/StringStreams.h"

TEST(QV_MemRefFile, ReadsTheCallersBytesInPlace) {
    const char bytes[] = {4, 3, 2, 1, 'l', 'i', 'n', 'e', '\r', '\n'};
    QV_MemRefFile file(bytes, sizeof bytes);
    EXPECT_EQ(file.GetBuffer(), bytes);
    EXPECT_EQ(file.GetMode(), QV_File::kModeReadWrite);
    EXPECT_EQ(file.ReadInteger(), 0x01020304);
    std::string line;
    EXPECT_EQ(file.ReadLine(line), 4);
    EXPECT_EQ(line, "line");
    EXPECT_TRUE(file.IsEOF());
    file.SetPos(1);
    EXPECT_EQ(file.ReadChar(), 3);
}

TEST(QV_MemRefFile, EveryWriteResizeOrReserveIsUnsupported) {
    char bytes[] = "caller's";
    const std::string before = bytes;
    QV_MemRefFile file(bytes, 8);
    StringFile source("abc");
    Handle handle = nullptr;
    ASSERT_EQ(PtrToHand("h", &handle, 1), noErr);
    struct Case {
        const char* label;
        std::function<void()> act;
    } cases[] = {
        {"Write", [&] { file.Write("x", 1); }},
        {"WriteInteger", [&] { file.WriteInteger(1); }},
        {"SetSize", [&] { file.SetSize(2); }},
        {"Reserve", [&] { file.Reserve(1); }},
        {"Allocate", [&] { file.Allocate(16); }},
        {"SetBuffer from a file", [&] { file.SetBuffer(source, 0); }},
        {"SetBuffer from a handle", [&] { file.SetBuffer(handle); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(thrownCode(c.act), -1300);
        EXPECT_EQ(thrownFrom(c.act), "QV_Lib/Files/QV_MemFile");
    }
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(file.GetBuffer(), bytes);
    DisposeHandle(handle);
}

TEST(QV_MemRefFile, AssigningThroughTheBaseLetsGoAndRefusesToCopy) {
    char bytes[] = "abc";
    QV_MemRefFile file(bytes, 3);
    QV_MemFile owned("owned", 5);
    QV_MemFile& base = file;
    EXPECT_EQ(thrownCode([&] { base = owned; }), -1300);
    EXPECT_EQ(file.GetBuffer(), nullptr);
    EXPECT_STREQ(bytes, "abc");
}

TEST(QV_MemRefFile, ClearAndDestructionLeaveTheCallersBytesAlone) {
    // Bytes on the stack: freeing them would be caught by the address sanitizer.
    char bytes[] = "untouched";
    {
        QV_MemRefFile file(bytes, 9);
        file.Clear();
        EXPECT_EQ(file.GetBuffer(), nullptr);
        EXPECT_EQ(file.GetMode(), QV_File::kModeWrite);
        EXPECT_EQ(thrownCode([&] { file.ReadChar(); }), -2000);
        file.SetBuffer(bytes, 4);
        EXPECT_EQ(file.GetMode(), QV_File::kModeReadWrite);
        EXPECT_EQ(file.GetSize(), 4);
    }
    EXPECT_STREQ(bytes, "untouched");
}

TEST(QV_MemRefFile, CopyingOutMakesAnOwnedFile) {
    const char bytes[] = "borrowed";
    QV_MemRefFile file(bytes, 8);
    QV_MemFile copy(file);
    EXPECT_NE(copy.GetBuffer(), bytes);
    EXPECT_EQ(std::string(copy.GetBuffer(), copy.GetSize()), "borrowed");
    copy.WriteChar('B');
    EXPECT_EQ(std::string(copy.GetBuffer(), 1), "B");
    EXPECT_STREQ(bytes, "borrowed");
}
