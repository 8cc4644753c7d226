// Integers, dates and times read from text and written to it with scanf and printf formats.

#include <cstdio>

#include "QV_Lib/Utils/QV_Formatted.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

const char* orDefault(const char* format, const char* fallback) {
    return format ? format : fallback;
}

bool isEmpty(const char* s) { return !s || !*s; }

long packed(int high, int middle, int low) { return high * 10000L + middle * 100L + low; }

struct Unpacked {
    int high;
    int middle;
    int low;
};

Unpacked unpacked(long value) {
    return {static_cast<int>(value / 10000), static_cast<int>(value / 100 % 100),
            static_cast<int>(value % 100)};
}

}  // namespace

bool StringToInteger(const char* s, int& value, const char* format) {
    if (isEmpty(s)) {
        value = 0;
        return true;
    }
    int read = 0;
    if (std::sscanf(s, orDefault(format, "%d"), &read) != 1) return false;
    value = read;
    return true;
}

void IntegerToString(int value, std::string& s, const char* format) {
    s = qvlib::formatted(orDefault(format, "%d"), value);
}

bool StringToDate(const char* s, long& date, const char* format) {
    if (isEmpty(s)) {
        date = 0;
        return true;
    }
    int year = 0, month = 0, day = 0;
    if (std::sscanf(s, orDefault(format, "%d/%d/%d"), &year, &month, &day) != 3) return false;
    date = packed(year, month, day);
    return true;
}

void DateToString(long date, std::string& s, const char* format) {
    Unpacked day = unpacked(date);
    s = qvlib::formatted(orDefault(format, "%4d/%02d/%02d"), day.high, day.middle, day.low);
}

bool StringToTime(const char* s, long& time, const char* format) {
    if (isEmpty(s)) return false;
    int hour = 0, minute = 0, second = 0;
    if (std::sscanf(s, orDefault(format, "%d:%d:%d"), &hour, &minute, &second) != 3) {
        return false;
    }
    time = packed(hour, minute, second);
    return true;
}

void TimeToString(long time, std::string& s, const char* format) {
    Unpacked clock = unpacked(time);
    s = qvlib::formatted(orDefault(format, "%02d:%02d:%02d"), clock.high, clock.middle, clock.low);
}

bool StringToDateTime(const char* s, long& date, long& time, const char* format) {
    if (isEmpty(s)) {
        date = 0;
        time = 0;
        return true;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(s, orDefault(format, "%d/%d/%d %02d:%02d:%02d"), &year, &month, &day, &hour,
                    &minute, &second) != 6) {
        return false;
    }
    date = packed(year, month, day);
    time = packed(hour, minute, second);
    return true;
}

bool DateTimeToString(long date, long time, std::string& s, const char* format) {
    Unpacked day = unpacked(date);
    Unpacked clock = unpacked(time);
    s = qvlib::formatted(orDefault(format, "%4d/%02d/%02d %02d:%02d:%02d"), day.high, day.middle,
                         day.low, clock.high, clock.middle, clock.low);
    return true;
}
