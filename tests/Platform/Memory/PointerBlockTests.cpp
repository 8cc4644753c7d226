#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Memory/MacMemory.h"

TEST(NewPtr, BlocksKnowTheirSizeAndClearZeroesThem) {
    Ptr cleared = NewPtrClear(40);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(GetPtrSize(cleared), 40);
    EXPECT_EQ(std::string(cleared, 40), std::string(40, '\0'));

    Ptr empty = NewPtr(0);
    Ptr otherEmpty = NewPtr(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, otherEmpty) << "every block has an address of its own";
    EXPECT_EQ(GetPtrSize(empty), 0);
    EXPECT_EQ(MemError(), noErr);
    DisposePtr(cleared);
    DisposePtr(empty);
    DisposePtr(otherEmpty);
    EXPECT_EQ(MemError(), noErr);

    EXPECT_EQ(NewPtr(-1), nullptr);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(NewPtrClear(Size{1} << 32), nullptr);
    EXPECT_EQ(MemError(), memFullErr);
}

TEST(SetPtrSize, ResizesInPlaceAndFailsRatherThanMove) {
    Ptr p = NewPtr(32);
    std::memset(p, 'p', 32);
    SetPtrSize(p, 8);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetPtrSize(p), 8);
    SetPtrSize(p, 32);
    EXPECT_EQ(MemError(), noErr) << "growing back within the block's own room is allowed";
    EXPECT_EQ(std::string(p, 8), std::string(8, 'p'));

    SetPtrSize(p, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetPtrSize(p), 32);
    SetPtrSize(p, -1);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetPtrSize(p), 32);
    DisposePtr(p);
}

TEST(PointerCalls, NullAndDisposedPointersAreRefused) {
    Ptr stale = NewPtr(4);
    DisposePtr(stale);
    const struct {
        const char* label;
        Ptr p;
        OSErr expected;
    } cases[] = {
        {"null", nullptr, paramErr},
        {"disposed", stale, memWZErr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPtrSize(c.p), 0) << c.label;
        EXPECT_EQ(MemError(), c.expected) << c.label;
        SetPtrSize(c.p, 2);
        EXPECT_EQ(MemError(), c.expected) << c.label;
        DisposePtr(c.p);
        EXPECT_EQ(MemError(), c.expected) << c.label;
    }
}

TEST(BlockMove, CopiesOverlappingRangesInEitherDirection) {
    const struct {
        const char* label;
        int from;
        int to;
        const char* expected;
    } cases[] = {
        {"forward overlap", 0, 2, "ababcdefij"},
        {"backward overlap", 2, 0, "cdefghghij"},
    };
    for (const auto& c : cases) {
        char text[] = "abcdefghij";
        BlockMove(text + c.from, text + c.to, 6);
        EXPECT_STREQ(text, c.expected) << c.label;
        char data[] = "abcdefghij";
        BlockMoveData(data + c.from, data + c.to, 6);
        EXPECT_STREQ(data, c.expected) << c.label;
    }
    char text[] = "abc";
    BlockMove(nullptr, text, 3);
    BlockMove("xyz", text, 0);
    BlockMove("xyz", text, -1);
    EXPECT_STREQ(text, "abc");
}
