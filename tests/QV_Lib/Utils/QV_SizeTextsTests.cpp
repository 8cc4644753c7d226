#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ShiftJISText.h"

TEST(MakeSizeString, RoundsToTheLargestUnitUnderAThousand) {
    const struct {
        long bytes;
        const char* expected;
    } cases[] = {
        {0, "0 Byte"},        {9999, "9999 Byte"},
        {10000, "10 KB"},     {10239, "10 KB"},
        {10752, "11 KB"},     {1022975, "999 KB"},
        {1023999, "1 MB"},    {1047527424, "999 MB"},
        {1073741824, "1 GB"}, {LONG_MAX, "8589934592 GB"},
    };
    for (const auto& c : cases) {
        std::string s;
        MakeSizeString(c.bytes, s);
        EXPECT_EQ(s, c.expected) << c.bytes << " bytes";
    }
}

TEST(QV_MakeFileSizeString, RoundsToBytesKilobytesOrMegabytes) {
    const struct {
        unsigned long bytes;
        const char* expected;
    } cases[] = {
        {0, "0 B"},     {1023, "1023 B"},     {1024, "1 KB"},    {1535, "1 KB"},
        {1536, "2 KB"}, {1048575, "1024 KB"}, {1048576, "1 MB"}, {ULONG_MAX, "17592186044416 MB"},
    };
    for (const auto& c : cases) {
        std::string s;
        QV_MakeFileSizeString(c.bytes, s);
        EXPECT_EQ(s, c.expected) << c.bytes << " bytes";
    }
}

TEST(QV_MakeFileNameSizeString, PutsTheSizeAfterTheName) {
    std::string s;
    QV_MakeFileNameSizeString("memo.txt", 1536, s);
    EXPECT_EQ(s, "memo.txt (2 KB)");
    QV_MakeFileNameSizeString(nullptr, 5, s);
    EXPECT_EQ(s, " (5 B)");
}

TEST(MakeDepthString, CountsColoursExactlyRoundedOrInTenThousands) {
    const struct {
        long bits;
        std::string expected;
    } cases[] = {
        {-1, "0"},
        {0, "0"},
        {1, "2"},
        {8, "256"},
        {10, "1024"},
        {11, "2000"},
        {16, "65000"},
        {17, "13"},
        {24, "1677"},
        {31, "214748"},
        {32, "429496"},
        {48, "28147497671"},
        {64, "1844674407370955"},
        {65, "0"},
        {LONG_MAX, "0"},
    };
    const std::string tenThousand = sjis("万");
    for (const auto& c : cases) {
        std::string s;
        MakeDepthString(c.bits, s);
        std::string expected = c.bits > 16 && c.bits <= 64 ? c.expected + tenThousand : c.expected;
        EXPECT_EQ(hex(s), hex(expected)) << c.bits << " bits";
    }
}
