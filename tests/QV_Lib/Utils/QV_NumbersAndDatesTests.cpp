#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Utils/QV_Utils.h"

TEST(StringToInteger, ReadsOneValueOrLeavesTheTargetAlone) {
    const struct {
        const char* label;
        const char* text;
        const char* format;
        bool read;
        int expected;
    } cases[] = {
        {"decimal", "-42", nullptr, true, -42},
        {"empty is zero", "", nullptr, true, 0},
        {"null is zero", nullptr, nullptr, true, 0},
        {"trailing text is ignored", "12abc", nullptr, true, 12},
        {"no number", "abc", nullptr, false, 777},
        {"caller's format", "0x1F", "%x", true, 31},
        {"format with a prefix", "No.5", "No.%d", true, 5},
    };
    for (const auto& c : cases) {
        int value = 777;
        EXPECT_EQ(StringToInteger(c.text, value, c.format), c.read) << c.label;
        EXPECT_EQ(value, c.expected) << c.label;
    }
}

TEST(IntegerToString, FormatsWithTheDefaultOrTheCallersFormat) {
    std::string s;
    IntegerToString(-7, s);
    EXPECT_EQ(s, "-7");
    IntegerToString(7, s, "%05d");
    EXPECT_EQ(s, "00007");
    IntegerToString(255, s, "0x%X");
    EXPECT_EQ(s, "0xFF");
}

TEST(StringToDate, PacksYearMonthAndDay) {
    const struct {
        const char* label;
        const char* text;
        const char* format;
        bool read;
        long expected;
    } cases[] = {
        {"default format", "2024/3/5", nullptr, true, 20240305},
        {"empty is zero", "", nullptr, true, 0},
        {"two values are not a date", "2024/3", nullptr, false, -1},
        {"caller's format", "2024-03-05", "%d-%d-%d", true, 20240305},
    };
    for (const auto& c : cases) {
        long date = -1;
        EXPECT_EQ(StringToDate(c.text, date, c.format), c.read) << c.label;
        EXPECT_EQ(date, c.expected) << c.label;
    }
}

TEST(StringToTime, NeedsThreeValuesAndRefusesEmptyText) {
    const struct {
        const char* label;
        const char* text;
        bool read;
        long expected;
    } cases[] = {
        {"time", "9:05:30", true, 90530},
        {"empty", "", false, -1},
        {"null", nullptr, false, -1},
        {"two values", "9:05", false, -1},
    };
    for (const auto& c : cases) {
        long time = -1;
        EXPECT_EQ(StringToTime(c.text, time), c.read) << c.label;
        EXPECT_EQ(time, c.expected) << c.label;
    }
}

TEST(StringToDateTime, NeedsSixValues) {
    long date = -1;
    long time = -1;
    EXPECT_TRUE(StringToDateTime("2024/3/5 09:05:30", date, time));
    EXPECT_EQ(date, 20240305);
    EXPECT_EQ(time, 90530);
    EXPECT_FALSE(StringToDateTime("2024/3/5", date, time));
    EXPECT_EQ(date, 20240305) << "a failed reading leaves both alone";
    EXPECT_TRUE(StringToDateTime("", date, time));
    EXPECT_EQ(date, 0);
    EXPECT_EQ(time, 0);
}

TEST(DateAndTimeToString, UnpackWithTheDefaultOrTheCallersFormat) {
    std::string s;
    DateToString(20240305, s);
    EXPECT_EQ(s, "2024/03/05");
    DateToString(20240305, s, "%d-%02d-%02d");
    EXPECT_EQ(s, "2024-03-05");
    TimeToString(90530, s);
    EXPECT_EQ(s, "09:05:30");
    EXPECT_TRUE(DateTimeToString(20240305, 90530, s));
    EXPECT_EQ(s, "2024/03/05 09:05:30");
    EXPECT_TRUE(DateTimeToString(20240305, 90530, s, "%d%02d%02dT%02d%02d%02d"));
    EXPECT_EQ(s, "20240305T090530");
}

TEST(DateAndTime, TextsReadBackToTheSameNumbers) {
    for (long date : {20240305L, 19991231L, 101L}) {
        std::string text;
        DateToString(date, text);
        long read = -1;
        EXPECT_TRUE(StringToDate(text.c_str(), read)) << text;
        EXPECT_EQ(read, date) << text;
    }
}
