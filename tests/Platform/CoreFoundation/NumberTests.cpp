#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr double kTwoTo53 = 9007199254740992.0;
constexpr double kTwoTo63 = 9223372036854775808.0;

// A typed value as the bytes a caller would pass or receive.
struct Typed {
    CFNumberType type;
    std::array<UInt8, 8> bytes{};
    std::size_t size = 0;
};

template <class T>
Typed typed(CFNumberType type, T value) {
    Typed out{type};
    std::memcpy(out.bytes.data(), &value, sizeof value);
    out.size = sizeof value;
    return out;
}

CFNumberRef make(const Typed& value) {
    return CFNumberCreate(nullptr, value.type, value.bytes.data());
}

std::string describe(CFTypeRef object) {
    CFStringRef text = CFCopyDescription(object);
    std::string out = qvplat::String::toUTF8(text);
    CFRelease(text);
    return out;
}

TEST(CFNumber, CreateKeepsTheCanonicalTypeOfEachCType) {
    struct Case {
        CFNumberType created;
        CFNumberType reported;
        CFIndex size;
        bool isFloat;
    };
    const Case cases[] = {
        {kCFNumberSInt8Type, kCFNumberSInt8Type, 1, false},
        {kCFNumberSInt16Type, kCFNumberSInt16Type, 2, false},
        {kCFNumberSInt32Type, kCFNumberSInt32Type, 4, false},
        {kCFNumberSInt64Type, kCFNumberSInt64Type, 8, false},
        {kCFNumberFloat32Type, kCFNumberFloat32Type, 4, true},
        {kCFNumberFloat64Type, kCFNumberFloat64Type, 8, true},
        {kCFNumberCharType, kCFNumberSInt8Type, 1, false},
        {kCFNumberShortType, kCFNumberSInt16Type, 2, false},
        {kCFNumberIntType, kCFNumberSInt32Type, 4, false},
        {kCFNumberLongType, kCFNumberSInt64Type, 8, false},
        {kCFNumberLongLongType, kCFNumberSInt64Type, 8, false},
        {kCFNumberFloatType, kCFNumberFloat32Type, 4, true},
        {kCFNumberDoubleType, kCFNumberFloat64Type, 8, true},
        {kCFNumberCFIndexType, kCFNumberSInt64Type, 8, false},
        {kCFNumberNSIntegerType, kCFNumberSInt64Type, 8, false},
        {kCFNumberCGFloatType, kCFNumberFloat32Type, 4, true},
    };
    const UInt8 zeros[8] = {};
    for (const Case& c : cases) {
        CFNumberRef number = CFNumberCreate(nullptr, c.created, zeros);
        ASSERT_NE(number, nullptr) << "type " << c.created;
        EXPECT_EQ(CFGetTypeID(number), CFNumberGetTypeID());
        EXPECT_EQ(CFNumberGetType(number), c.reported) << "type " << c.created;
        EXPECT_EQ(CFNumberGetByteSize(number), c.size) << "type " << c.created;
        EXPECT_EQ(CFNumberIsFloatType(number), c.isFloat) << "type " << c.created;
        CFRelease(number);
    }
}

TEST(CFNumber, CreateRefusesUnknownTypesAndMissingValues) {
    const SInt32 value = 1;
    EXPECT_EQ(CFNumberCreate(nullptr, CFNumberType(0), &value), nullptr);
    EXPECT_EQ(CFNumberCreate(nullptr, CFNumberType(kCFNumberMaxType + 1), &value), nullptr);
    EXPECT_EQ(CFNumberCreate(nullptr, kCFNumberSInt32Type, nullptr), nullptr);
}

TEST(CFNumber, GetValueConvertsAndReportsLoss) {
    struct Case {
        const char* label;
        Typed source;
        Typed expected;
        bool lossless;
    };
    const Case cases[] = {
        {"fits narrower integer", typed(kCFNumberSInt32Type, SInt32{100}),
         typed(kCFNumberSInt8Type, SInt8{100}), true},
        {"too big for SInt8 saturates", typed(kCFNumberSInt32Type, SInt32{300}),
         typed(kCFNumberSInt8Type, SInt8{127}), false},
        {"too small for SInt16 saturates", typed(kCFNumberSInt64Type, SInt64{-70000}),
         typed(kCFNumberSInt16Type, SInt16{-32768}), false},
        {"int to long widens", typed(kCFNumberIntType, int{-7}), typed(kCFNumberLongType, -7L),
         true},
        {"2^53 is exact as double", typed(kCFNumberSInt64Type, SInt64{1} << 53),
         typed(kCFNumberFloat64Type, kTwoTo53), true},
        {"2^53+1 rounds as double", typed(kCFNumberSInt64Type, (SInt64{1} << 53) + 1),
         typed(kCFNumberFloat64Type, kTwoTo53), false},
        {"INT64_MAX rounds up as double", typed(kCFNumberSInt64Type, kInt64Max),
         typed(kCFNumberFloat64Type, kTwoTo63), false},
        {"2^24+1 rounds as float", typed(kCFNumberSInt32Type, SInt32{16777217}),
         typed(kCFNumberFloat32Type, 16777216.0f), false},
        {"fraction truncates toward zero", typed(kCFNumberFloat64Type, 3.7),
         typed(kCFNumberSInt32Type, SInt32{3}), false},
        {"negative fraction truncates toward zero", typed(kCFNumberFloat64Type, -3.7),
         typed(kCFNumberSInt32Type, SInt32{-3}), false},
        {"whole double to short", typed(kCFNumberDoubleType, 42.0),
         typed(kCFNumberShortType, short{42}), true},
        {"huge double saturates", typed(kCFNumberFloat64Type, 1e300),
         typed(kCFNumberSInt64Type, kInt64Max), false},
        {"minus infinity saturates", typed(kCFNumberFloat64Type, -kInfinity),
         typed(kCFNumberSInt32Type, SInt32{-2147483647 - 1}), false},
        {"-2^63 fits SInt64 exactly", typed(kCFNumberFloat64Type, -kTwoTo63),
         typed(kCFNumberSInt64Type, kInt64Min), true},
        {"NaN gives zero", typed(kCFNumberFloat64Type, kNaN), typed(kCFNumberSInt32Type, SInt32{0}),
         false},
        {"0.1 loses digits as float", typed(kCFNumberFloat64Type, 0.1),
         typed(kCFNumberFloat32Type, 0.1f), false},
        {"0.5 is exact as float", typed(kCFNumberFloat64Type, 0.5), typed(kCFNumberFloatType, 0.5f),
         true},
        {"1e300 saturates as float", typed(kCFNumberFloat64Type, 1e300),
         typed(kCFNumberFloat32Type, FLT_MAX), false},
        {"infinity stays infinite as float", typed(kCFNumberFloat64Type, kInfinity),
         typed(kCFNumberFloat32Type, std::numeric_limits<float>::infinity()), true},
        {"float widens exactly", typed(kCFNumberFloat32Type, 0.1f),
         typed(kCFNumberFloat64Type, double{0.1f}), true},
        {"CGFloat is a 32-bit float", typed(kCFNumberFloat64Type, 2.25),
         typed(kCFNumberCGFloatType, 2.25f), true},
    };
    for (const Case& c : cases) {
        CFNumberRef number = make(c.source);
        ASSERT_NE(number, nullptr) << c.label;
        // Sentinels show how many bytes the call wrote.
        std::array<UInt8, 16> out;
        out.fill(0xAB);
        EXPECT_EQ(CFNumberGetValue(number, c.expected.type, out.data()), c.lossless) << c.label;
        EXPECT_EQ(std::memcmp(out.data(), c.expected.bytes.data(), c.expected.size), 0)
            << c.label << ": wrong value";
        for (std::size_t i = c.expected.size; i < out.size(); ++i) {
            EXPECT_EQ(out[i], 0xAB) << c.label << ": wrote past byte " << c.expected.size;
        }
        CFRelease(number);
    }
}

TEST(CFNumber, GetValueWithUnknownTypeWritesNothing) {
    SInt32 value = 5;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    SInt64 out = -1;
    EXPECT_FALSE(CFNumberGetValue(number, CFNumberType(99), &out));
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(CFNumberGetValue(nullptr, kCFNumberSInt64Type, &out));
    EXPECT_EQ(out, -1);
    CFRelease(number);
}

TEST(CFNumber, CompareIsExactAcrossIntegersAndFloats) {
    struct Case {
        const char* label;
        Typed left;
        Typed right;
        CFComparisonResult order;
    };
    const Case cases[] = {
        {"1 == 1.0", typed(kCFNumberSInt8Type, SInt8{1}), typed(kCFNumberFloat64Type, 1.0),
         kCFCompareEqualTo},
        {"0 == -0.0", typed(kCFNumberSInt32Type, SInt32{0}), typed(kCFNumberFloat64Type, -0.0),
         kCFCompareEqualTo},
        {"5 as SInt32 == 5 as SInt64", typed(kCFNumberSInt32Type, SInt32{5}),
         typed(kCFNumberSInt64Type, SInt64{5}), kCFCompareEqualTo},
        {"1 < 1.5", typed(kCFNumberSInt32Type, SInt32{1}), typed(kCFNumberFloat64Type, 1.5),
         kCFCompareLessThan},
        {"-1 > -1.5", typed(kCFNumberSInt32Type, SInt32{-1}), typed(kCFNumberFloat64Type, -1.5),
         kCFCompareGreaterThan},
        {"2^53+1 > 2^53 as double", typed(kCFNumberSInt64Type, (SInt64{1} << 53) + 1),
         typed(kCFNumberFloat64Type, kTwoTo53), kCFCompareGreaterThan},
        {"INT64_MAX < 2^63", typed(kCFNumberSInt64Type, kInt64Max),
         typed(kCFNumberFloat64Type, kTwoTo63), kCFCompareLessThan},
        {"INT64_MIN == -2^63", typed(kCFNumberSInt64Type, kInt64Min),
         typed(kCFNumberFloat64Type, -kTwoTo63), kCFCompareEqualTo},
        {"0.1f != 0.1", typed(kCFNumberFloat32Type, 0.1f), typed(kCFNumberFloat64Type, 0.1),
         kCFCompareGreaterThan},
        {"NaN below minus infinity", typed(kCFNumberFloat64Type, kNaN),
         typed(kCFNumberFloat64Type, -kInfinity), kCFCompareLessThan},
        {"NaN below any integer", typed(kCFNumberFloat64Type, kNaN),
         typed(kCFNumberSInt64Type, kInt64Min), kCFCompareLessThan},
        {"NaN equals NaN", typed(kCFNumberFloat64Type, kNaN), typed(kCFNumberFloat32Type, NAN),
         kCFCompareEqualTo},
    };
    for (const Case& c : cases) {
        CFNumberRef left = make(c.left);
        CFNumberRef right = make(c.right);
        EXPECT_EQ(CFNumberCompare(left, right, nullptr), c.order) << c.label;
        EXPECT_EQ(CFNumberCompare(right, left, nullptr), -c.order) << c.label << " (reversed)";
        EXPECT_EQ(CFEqual(left, right), c.order == kCFCompareEqualTo) << c.label;
        if (c.order == kCFCompareEqualTo) {
            EXPECT_EQ(CFHash(left), CFHash(right)) << c.label << ": equal numbers must hash alike";
        }
        CFRelease(left);
        CFRelease(right);
    }
}

TEST(CFNumber, DescriptionShowsValueAndType) {
    SInt32 integer = -42;
    double real = 2.5;
    CFNumberRef a = CFNumberCreate(nullptr, kCFNumberIntType, &integer);
    CFNumberRef b = CFNumberCreate(nullptr, kCFNumberDoubleType, &real);
    EXPECT_NE(describe(a).find("{value = -42, type = kCFNumberSInt32Type}"), std::string::npos)
        << describe(a);
    EXPECT_NE(describe(b).find("{value = +2.5, type = kCFNumberFloat64Type}"), std::string::npos)
        << describe(b);
    EXPECT_EQ(describe(a).rfind("<CFNumber 0x", 0), 0u) << describe(a);
    CFRelease(a);
    CFRelease(b);
}

TEST(CFNumber, ReleasingTheLastReferenceFreesTheNumber) {
    std::size_t before = qvplat::Object::liveCount();
    SInt64 value = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt64Type, &value);
    EXPECT_EQ(qvplat::Object::liveCount(), before + 1);
    CFRelease(number);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFBoolean, ConstantsAnswerTheirValueAndIgnoreRelease) {
    std::size_t before = qvplat::Object::liveCount();
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    EXPECT_FALSE(CFBooleanGetValue(nullptr));
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
    CFRelease(CFRetain(kCFBooleanTrue));
    CFRelease(kCFBooleanTrue);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_NE(describe(kCFBooleanFalse).find("{value = false}"), std::string::npos);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFBoolean, IsNotEqualToTheNumberOne) {
    SInt32 one = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
    EXPECT_FALSE(CFEqual(kCFBooleanTrue, number));
    CFRelease(number);
}

TEST(CFNull, IsOneImmortalConstant) {
    EXPECT_EQ(CFGetTypeID(kCFNull), CFNullGetTypeID());
    CFRelease(kCFNull);
    EXPECT_EQ(CFGetTypeID(kCFNull), CFNullGetTypeID());
    EXPECT_EQ(describe(kCFNull).rfind("<CFNull 0x", 0), 0u) << describe(kCFNull);
}

}  // namespace
