#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Files/QV_MemFile.h"
#include "Support/QV_Lib/Files/StringStreams.h"

namespace {

std::string contents(const QV_MemFile& file) {
    return std::string(file.GetBuffer() ? file.GetBuffer() : "", file.GetSize());
}

}  // namespace

TEST(QV_MemFile, ConstructorsLeaveTheFileLittleEndianAndOpenBothWays) {
    StringFile source("abcdef");
    source.SetPos(2);
    QV_MemFile empty;
    QV_MemFile copied("xyz", 3);
    QV_MemFile fromFile(source, 0);
    for (QV_MemFile* file : {&empty, &copied, &fromFile}) {
        EXPECT_EQ(file->GetMode(), QV_File::kModeReadWrite);
        EXPECT_TRUE(file->IsLittleEndian());
    }
    EXPECT_EQ(empty.GetBuffer(), nullptr);
    EXPECT_EQ(contents(copied), "xyz");
    EXPECT_EQ(copied.GetPos(), 0);
    EXPECT_EQ(contents(fromFile), "cdef");
}

TEST(QV_MemFile, CapacityGrowsInWholeKilobytesAndKeepsTheBytes) {
    QV_MemFile file;
    file.WriteChar('a');
    EXPECT_EQ(file.GetCapacity(), 1024);
    std::string first(1023, 'b');
    file.Write(first.data(), 1023);
    EXPECT_EQ(file.GetCapacity(), 1024);
    file.WriteChar('c');
    EXPECT_EQ(file.GetCapacity(), 2048);
    EXPECT_EQ(contents(file), "a" + first + "c");
}

TEST(QV_MemFile, AllocateRoundsUpClipsAndFreesAtZero) {
    QV_MemFile file("0123456789", 10);
    file.SetPos(8);
    file.Allocate(3000);
    EXPECT_EQ(file.GetCapacity(), 3072);
    EXPECT_EQ(contents(file), "0123456789");
    file.Reserve(5000);  // position 8 + 5000
    EXPECT_EQ(file.GetCapacity(), 5120);
    file.Allocate(0);
    EXPECT_EQ(file.GetCapacity(), 0);
    EXPECT_EQ(file.GetBuffer(), nullptr);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.GetPos(), 0);
    EXPECT_EQ(thrownCode([&] { file.Allocate(-1); }), -2014);
    EXPECT_THROW(file.Allocate(INT_MAX), std::bad_alloc) << "beyond the 32-bit capacity";
}

TEST(QV_MemFile, WritingByteByByteReplacesTheBlockOnlyLogarithmicallyOften) {
    QV_MemFile file;
    const int total = 4 << 20;
    int replacements = 0;
    const char* block = nullptr;
    for (int i = 0; i < total; ++i) {
        file.WriteChar(static_cast<char>(i));
        if (file.GetBuffer() != block) ++replacements;
        block = file.GetBuffer();
    }
    EXPECT_EQ(file.GetCapacity(), total);
    EXPECT_LE(replacements, 2 + std::log2(total / 1024)) << "a block per kilobyte is quadratic";
    EXPECT_EQ(file.GetBuffer()[total - 1], static_cast<char>(total - 1));
}

TEST(QV_MemFile, AFileCutFarDownKeepsItsFirstBytesInASmallerBlock) {
    std::string text(64 * 1024, 'k');
    text[999] = 'e';
    QV_MemFile file(text.data(), static_cast<int>(text.size()));
    const char* large = file.GetBuffer();
    file.SetSize(1000);
    EXPECT_EQ(file.GetCapacity(), 1024);
    EXPECT_NE(file.GetBuffer(), large) << "64 KB held for 1000 bytes";
    EXPECT_EQ(contents(file), text.substr(0, 1000));
}

TEST(QV_MemFile, PositionMayReachTheSizeButNotPassIt) {
    QV_MemFile file("abc", 3);
    file.SetPos(3);
    EXPECT_TRUE(file.IsEOF());
    EXPECT_EQ(thrownCode([&] { file.SetPos(4); }), -2012);
    EXPECT_EQ(thrownCode([&] { file.SetPos(-1); }), -2012);
    EXPECT_EQ(thrownCode([&] { file.Skip(-4); }), -2012);
    EXPECT_EQ(thrownFrom([&] { file.SetPos(4); }), "QV_Lib/Files/QV_MemFile");
    EXPECT_EQ(file.GetPos(), 3);
}

TEST(QV_MemFile, ReadingPastTheEndThrowsReadShortAndCopiesNothing) {
    QV_MemFile file("abc", 3);
    file.SetPos(3);
    char buffer[4] = "---";
    EXPECT_EQ(thrownCode([&] { file.Read(buffer, 1); }), -2008);
    EXPECT_EQ(thrownCode([&] { file.ReadInteger(); }), -2008);
    EXPECT_STREQ(buffer, "---");
    EXPECT_EQ(file.GetPos(), 3);
}

TEST(QV_MemFile, AfterClearTheFileIsEmptyAndWriteOnly) {
    QV_MemFile file("abc", 3);
    file.Clear();
    EXPECT_EQ(file.GetBuffer(), nullptr);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.GetMode(), QV_File::kModeWrite);
    EXPECT_EQ(thrownCode([&] { file.ReadChar(); }), -2000);
    file.WriteString("ok");
    EXPECT_EQ(file.GetSize(), 6);
}

TEST(QV_MemFile, SetSizeClipsThePositionAndGrowsWithZeros) {
    QV_MemFile file("abcdef", 6);
    file.SetPos(5);
    file.SetSize(2);
    EXPECT_EQ(file.GetPos(), 2);
    file.SetSize(5);
    EXPECT_EQ(contents(file), std::string("ab\0\0\0", 5));
}

TEST(QV_MemFile, SetBufferFromAFileCopiesTheRestAndStaysAtItsEnd) {
    std::string text(3000, 'q');
    text[2999] = 'z';
    StringFile source("hd" + text);
    source.SetPos(2);
    QV_MemFile file;
    file.SetBuffer(source, 0);
    EXPECT_EQ(contents(file), text);
    EXPECT_EQ(file.GetPos(), 3000);
    EXPECT_EQ(file.GetMode(), QV_File::kModeReadWrite);
    EXPECT_TRUE(source.IsEOF());
}

TEST(QV_MemFile, SetBufferFromAFileWithTooFewBytesThrowsAndChangesNothing) {
    StringFile source("abc");
    QV_MemFile file("kept", 4);
    EXPECT_EQ(thrownCode([&] { file.SetBuffer(source, 4); }), -2008);
    EXPECT_EQ(contents(file), "kept");
    EXPECT_EQ(source.GetPos(), 0);
}

TEST(QV_MemFile, SetBufferFromItsOwnBytesKeepsThem) {
    QV_MemFile file("0123456789", 10);
    file.SetBuffer(file.GetBuffer() + 4, 3);
    EXPECT_EQ(contents(file), "456");

    QV_MemFile self("0123456789", 10);
    self.SetPos(6);
    self.SetBuffer(self, 0);
    EXPECT_EQ(contents(self), "6789");
    EXPECT_EQ(self.GetPos(), 4);
}

TEST(QV_MemFile, CopiesReadBackTheSameBytesFromTheStart) {
    QV_MemFile original;
    original.WriteInteger(42);
    original.WriteString("copy");
    QV_MemFile copy(original);
    QV_MemFile assigned("other", 5);
    assigned = original;
    assigned = assigned;
    for (QV_MemFile* file : {&copy, &assigned}) {
        EXPECT_EQ(file->GetPos(), 0);
        EXPECT_EQ(file->ReadInteger(), 42);
        EXPECT_EQ(file->ReadString(), "copy");
        EXPECT_TRUE(file->IsEOF());
        EXPECT_NE(file->GetBuffer(), original.GetBuffer());
    }
}

TEST(QV_MemFile, DetachBufferHandsOverTheBlock) {
    QV_MemFile file("abc", 3);
    char* block = file.DetachBuffer();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 3), "abc");
    EXPECT_EQ(file.GetBuffer(), nullptr);
    EXPECT_EQ(file.GetSize(), 0);
    file.WriteChar('n');
    EXPECT_NE(file.GetBuffer(), block);
    EXPECT_EQ(contents(file), "n");
    delete[] block;
}

TEST(QV_MemFile, SetBufferFromAHandleCopiesItAndRestoresItsState) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Handle handle = nullptr;
        ASSERT_EQ(PtrToHand("handle bytes", &handle, 12), noErr);
        if (locked) HLock(handle);
        SignedByte before = HGetState(handle);
        QV_MemFile file(handle);
        EXPECT_EQ(contents(file), "handle bytes");
        EXPECT_EQ(HGetState(handle), before);
        DisposeHandle(handle);
    }
}

TEST(QV_MemFile, SetBufferFromANullHandleThrowsItsStatus) {
    QV_MemFile file("kept", 4);
    EXPECT_EQ(thrownCode([&] { file.SetBuffer(static_cast<char**>(nullptr)); }), nilHandleErr);
    EXPECT_EQ(contents(file), "kept");
}

TEST(QV_MemFile, BadSizesAndMissingBytesAreRefused) {
    QV_MemFile file;
    EXPECT_EQ(thrownCode([&] { file.SetBuffer("x", -1); }), -2014);
    EXPECT_EQ(thrownCode([&] { file.SetBuffer(static_cast<const void*>(nullptr), 3); }), -50);
    EXPECT_EQ(thrownCode([&] { file.SetSize(-1); }), -2014);
    StringFile source("abc");
    EXPECT_EQ(thrownCode([&] { file.SetBuffer(source, -1); }), -2008);
}
