#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Platform/Memory/MacMemory.h"

namespace {

std::string contents(Handle h) {
    return std::string(*h, static_cast<std::size_t>(GetHandleSize(h)));
}

}  // namespace

TEST(NewHandle, MakesBlocksOfTheAskedSizeAndClearZeroesThem) {
    Handle cleared = NewHandleClear(64);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(cleared), 64);
    EXPECT_EQ(contents(cleared), std::string(64, '\0'));

    Handle empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(*empty, nullptr) << "an empty block still has a master pointer to its data";
    EXPECT_EQ(GetHandleSize(empty), 0);
    EXPECT_NE(*empty, *cleared);
    DisposeHandle(cleared);
    DisposeHandle(empty);
    EXPECT_EQ(MemError(), noErr);
}

TEST(NewHandle, RefusesNegativeAndOversizedBlocks) {
    const struct {
        const char* label;
        Size size;
        OSErr expected;
    } cases[] = {
        {"negative", -1, paramErr},
        {"beyond a 32-bit size", Size{1} << 32, memFullErr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NewHandle(c.size), nullptr) << c.label;
        EXPECT_EQ(MemError(), c.expected) << c.label;
        EXPECT_EQ(NewHandleClear(c.size), nullptr) << c.label;
        EXPECT_EQ(MemError(), c.expected) << c.label;
    }
}

TEST(SetHandleSize, GrowthKeepsMasterPointerAndBytesAndIsAmortised) {
    Handle h = NewHandle(0);
    ASSERT_NE(h, nullptr);
    std::string expected;
    int moves = 0;
    for (int i = 0; i < 20000; ++i) {
        char* before = *h;
        SetHandleSize(h, GetHandleSize(h) + 1);
        ASSERT_EQ(MemError(), noErr) << "step " << i;
        (*h)[i] = static_cast<char>('a' + i % 26);
        expected += static_cast<char>('a' + i % 26);
        if (*h != before) ++moves;
    }
    EXPECT_EQ(contents(h), expected);
    EXPECT_LT(moves, 40) << "one-byte steps must not copy the block every time";
    DisposeHandle(h);
}

TEST(SetHandleSize, LockedBlockNeverMovesAndRefusesToOutgrowItsRoom) {
    Handle h = NewHandleClear(16);
    std::memcpy(*h, "sixteen bytes!!", 16);
    HLock(h);
    char* data = *h;

    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 16);
    EXPECT_EQ(*h, data);

    SetHandleSize(h, 4);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(*h, data) << "shrinking a locked block must not move it";
    EXPECT_EQ(contents(h), "sixt");

    HUnlock(h);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 1 << 20);
    EXPECT_EQ(std::string(*h, 4), "sixt");
    DisposeHandle(h);
}

TEST(SetHandleSize, ShrinkingKeepsLeadingBytesAndNegativeSizeIsRefused) {
    Handle h = NewHandle(4096);
    std::memset(*h, 'x', 4096);
    SetHandleSize(h, 3);
    EXPECT_EQ(contents(h), "xxx");
    SetHandleSize(h, -5);
    EXPECT_EQ(MemError(), paramErr);
    EXPECT_EQ(GetHandleSize(h), 3);
    DisposeHandle(h);
}

TEST(HGetState, ReportsLockPurgeableAndResourceBits) {
    Handle h = NewHandle(8);
    EXPECT_EQ(HGetState(h), 0);
    HLock(h);
    EXPECT_EQ(static_cast<UInt8>(HGetState(h)), 0x80);
    HPurge(h);
    EXPECT_EQ(static_cast<UInt8>(HGetState(h)), 0xC0);
    HUnlock(h);
    EXPECT_EQ(HGetState(h), 0x40);
    HNoPurge(h);
    EXPECT_EQ(HGetState(h), 0);

    HSetState(h, static_cast<SignedByte>(0xBF));
    EXPECT_EQ(static_cast<UInt8>(HGetState(h)), 0xA0) << "only the three state bits are kept";
    char* data = *h;
    SetHandleSize(h, 1 << 16);
    EXPECT_EQ(MemError(), memFullErr) << "the restored lock bit must hold the block in place";
    EXPECT_EQ(*h, data);
    DisposeHandle(h);
}

TEST(HandleCalls, NullAndDisposedHandlesAreRefusedWithoutTouchingMemory) {
    Handle stale = NewHandle(8);
    DisposeHandle(stale);
    const struct {
        const char* label;
        std::function<void(Handle)> call;
    } calls[] = {
        {"DisposeHandle", [](Handle h) { DisposeHandle(h); }},
        {"GetHandleSize", [](Handle h) { EXPECT_EQ(GetHandleSize(h), 0); }},
        {"SetHandleSize", [](Handle h) { SetHandleSize(h, 10); }},
        {"HLock", [](Handle h) { HLock(h); }},
        {"HUnlock", [](Handle h) { HUnlock(h); }},
        {"HGetState", [](Handle h) { EXPECT_EQ(HGetState(h), 0); }},
        {"HSetState", [](Handle h) { HSetState(h, 0x40); }},
        {"HPurge", [](Handle h) { HPurge(h); }},
        {"HNoPurge", [](Handle h) { HNoPurge(h); }},
        {"HandToHand", [](Handle h) { HandToHand(&h); }},
    };
    for (const auto& c : calls) {
        c.call(nullptr);
        EXPECT_EQ(MemError(), nilHandleErr) << c.label << " with a null handle";
        c.call(stale);
        EXPECT_EQ(MemError(), memWZErr) << c.label << " with a disposed handle";
    }
}

TEST(PtrToHand, CopiesBytesIntoANewHandle) {
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand("abc", &h, 3), noErr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(contents(h), "abc");
    DisposeHandle(h);

    Handle untouched = reinterpret_cast<Handle>(0x1);
    EXPECT_EQ(PtrToHand(nullptr, &untouched, 3), paramErr);
    EXPECT_EQ(untouched, reinterpret_cast<Handle>(0x1));
    EXPECT_EQ(PtrToHand("abc", nullptr, 3), paramErr);
    EXPECT_EQ(PtrToHand("abc", &untouched, -1), paramErr);
    EXPECT_EQ(MemError(), paramErr);
}

TEST(HandToHand, ReplacesTheHandleByAnIndependentCopy) {
    Handle original = nullptr;
    ASSERT_EQ(PtrToHand("data", &original, 4), noErr);
    Handle copy = original;
    EXPECT_EQ(HandToHand(&copy), noErr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(contents(copy), "data");
    (*original)[0] = 'D';
    EXPECT_EQ(contents(copy), "data");
    EXPECT_EQ(contents(original), "Data");
    EXPECT_EQ(HandToHand(nullptr), paramErr);
    DisposeHandle(original);
    DisposeHandle(copy);
}

TEST(MemError, ReportsTheLastCallOnly) {
    GetHandleSize(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    Handle h = NewHandle(1);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
}
