#include "Platform/CoreFoundation/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace qvplat {
namespace {

struct IntegerRange {
    std::int64_t min;
    std::int64_t max;
};

template <class T>
constexpr IntegerRange rangeOf() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

IntegerRange integerRange(CFNumberType canonical) {
    switch (canonical) {
        case kCFNumberSInt8Type:
            return rangeOf<std::int8_t>();
        case kCFNumberSInt16Type:
            return rangeOf<std::int16_t>();
        case kCFNumberSInt32Type:
            return rangeOf<std::int32_t>();
        default:
            return rangeOf<std::int64_t>();
    }
}

template <class T>
T load(const void* from) {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class T>
void store(void* to, T value) {
    std::memcpy(to, &value, sizeof value);
}

void storeInteger(CFNumberType canonical, std::int64_t value, void* out) {
    switch (canonical) {
        case kCFNumberSInt8Type:
            store(out, static_cast<std::int8_t>(value));
            break;
        case kCFNumberSInt16Type:
            store(out, static_cast<std::int16_t>(value));
            break;
        case kCFNumberSInt32Type:
            store(out, static_cast<std::int32_t>(value));
            break;
        default:
            store(out, value);
            break;
    }
}

CFComparisonResult compareValues(auto a, auto b) {
    if (a < b) return kCFCompareLessThan;
    return b < a ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

// Exact, without converting the integer to double (which rounds above 2^53).
CFComparisonResult compareIntegerWithFloat(std::int64_t integer, double value) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(value)) return kCFCompareGreaterThan;
    if (value >= kTwoTo63) return kCFCompareLessThan;
    if (value < -kTwoTo63) return kCFCompareGreaterThan;
    double whole = std::trunc(value);
    CFComparisonResult order = compareValues(integer, static_cast<std::int64_t>(whole));
    return order != kCFCompareEqualTo ? order : compareValues(whole, value);
}

CFComparisonResult compareFloats(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return compareValues(!std::isnan(a), !std::isnan(b));
    return compareValues(a, b);
}

bool integerToInteger(std::int64_t value, CFNumberType to, void* out) {
    IntegerRange range = integerRange(to);
    std::int64_t clamped = std::clamp(value, range.min, range.max);
    storeInteger(to, clamped, out);
    return clamped == value;
}

bool floatToInteger(double value, CFNumberType to, void* out) {
    IntegerRange range = integerRange(to);
    std::int64_t converted = 0;
    if (std::isnan(value)) {
        converted = 0;
    } else if (compareIntegerWithFloat(range.min, value) == kCFCompareGreaterThan) {
        converted = range.min;
    } else if (compareIntegerWithFloat(range.max, value) == kCFCompareLessThan) {
        converted = range.max;
    } else {
        converted = static_cast<std::int64_t>(std::trunc(value));
    }
    storeInteger(to, converted, out);
    return compareIntegerWithFloat(converted, value) == kCFCompareEqualTo;
}

bool toFloat32(double value, void* out) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) {
        store(out, std::numeric_limits<float>::quiet_NaN());
        return true;
    }
    // Converting a finite double beyond float's range is undefined; saturate instead.
    if (std::isfinite(value) && std::fabs(value) > kMax) {
        store(out, static_cast<float>(std::copysign(kMax, value)));
        return false;
    }
    float narrowed = static_cast<float>(value);
    store(out, narrowed);
    return static_cast<double>(narrowed) == value;
}

bool integerToFloat(std::int64_t value, CFNumberType to, void* out) {
    double widened = static_cast<double>(value);
    if (to == kCFNumberFloat32Type) {
        float narrowed = static_cast<float>(value);
        store(out, narrowed);
        widened = narrowed;
    } else {
        store(out, widened);
    }
    return compareIntegerWithFloat(value, widened) == kCFCompareEqualTo;
}

CFHashCode mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ull;
    return value ^ (value >> 33);
}

const char* canonicalTypeName(CFNumberType type) {
    switch (type) {
        case kCFNumberSInt8Type:
            return "kCFNumberSInt8Type";
        case kCFNumberSInt16Type:
            return "kCFNumberSInt16Type";
        case kCFNumberSInt32Type:
            return "kCFNumberSInt32Type";
        case kCFNumberSInt64Type:
            return "kCFNumberSInt64Type";
        case kCFNumberFloat32Type:
            return "kCFNumberFloat32Type";
        default:
            return "kCFNumberFloat64Type";
    }
}

}  // namespace

Number::Number(CFNumberType type, std::int64_t integer)
    : Object(kTypeID), type_(type), integer_(integer) {}

Number::Number(CFNumberType type, double value) : Object(kTypeID), type_(type), float_(value) {}

CFNumberType Number::canonicalType(CFNumberType type) {
    // Sizes as the C types have them on this platform; CGFloat is a 32-bit float here.
    static_assert(sizeof(int) == 4 && sizeof(long) == 8 && sizeof(CFIndex) == 8);
    switch (type) {
        case kCFNumberSInt8Type:
        case kCFNumberCharType:
            return kCFNumberSInt8Type;
        case kCFNumberSInt16Type:
        case kCFNumberShortType:
            return kCFNumberSInt16Type;
        case kCFNumberSInt32Type:
        case kCFNumberIntType:
            return kCFNumberSInt32Type;
        case kCFNumberSInt64Type:
        case kCFNumberLongType:
        case kCFNumberLongLongType:
        case kCFNumberCFIndexType:
        case kCFNumberNSIntegerType:
            return kCFNumberSInt64Type;
        case kCFNumberFloat32Type:
        case kCFNumberFloatType:
        case kCFNumberCGFloatType:
            return kCFNumberFloat32Type;
        case kCFNumberFloat64Type:
        case kCFNumberDoubleType:
            return kCFNumberFloat64Type;
        default:
            return CFNumberType(0);
    }
}

CFIndex Number::byteSize(CFNumberType type) {
    switch (canonicalType(type)) {
        case kCFNumberSInt8Type:
            return 1;
        case kCFNumberSInt16Type:
            return 2;
        case kCFNumberSInt32Type:
        case kCFNumberFloat32Type:
            return 4;
        case kCFNumberSInt64Type:
        case kCFNumberFloat64Type:
            return 8;
        default:
            return 0;
    }
}

Number* Number::create(CFNumberType type, const void* value) {
    CFNumberType canonical = canonicalType(type);
    if (!value || canonical == 0) return nullptr;
    switch (canonical) {
        case kCFNumberSInt8Type:
            return new Number(canonical, std::int64_t{load<std::int8_t>(value)});
        case kCFNumberSInt16Type:
            return new Number(canonical, std::int64_t{load<std::int16_t>(value)});
        case kCFNumberSInt32Type:
            return new Number(canonical, std::int64_t{load<std::int32_t>(value)});
        case kCFNumberSInt64Type:
            return new Number(canonical, load<std::int64_t>(value));
        case kCFNumberFloat32Type:
            return new Number(canonical, double{load<float>(value)});
        default:
            return new Number(canonical, load<double>(value));
    }
}

bool Number::convert(CFNumberType type, void* out) const {
    CFNumberType to = canonicalType(type);
    if (to == 0 || !out) return false;
    bool toFloat = to == kCFNumberFloat32Type || to == kCFNumberFloat64Type;
    if (!isFloat()) {
        return toFloat ? integerToFloat(integer_, to, out) : integerToInteger(integer_, to, out);
    }
    if (!toFloat) return floatToInteger(float_, to, out);
    if (to == kCFNumberFloat32Type) return toFloat32(float_, out);
    store(out, float_);
    return true;
}

CFComparisonResult Number::compare(const Number& other) const {
    if (!isFloat() && !other.isFloat()) return compareValues(integer_, other.integer_);
    if (isFloat() && other.isFloat()) return compareFloats(float_, other.float_);
    if (!isFloat()) return compareIntegerWithFloat(integer_, other.float_);
    return static_cast<CFComparisonResult>(-compareIntegerWithFloat(other.integer_, float_));
}

bool Number::equals(const Object& other) const {
    return compare(static_cast<const Number&>(other)) == kCFCompareEqualTo;
}

CFHashCode Number::hash() const {
    if (!isFloat()) return mix(static_cast<std::uint64_t>(integer_));
    if (std::isnan(float_)) return mix(0x7ff8000000000000ull);
    // A float holding a whole number hashes as that integer, since the two are equal.
    std::int64_t whole = 0;
    if (floatToInteger(float_, kCFNumberSInt64Type, &whole)) {
        return mix(static_cast<std::uint64_t>(whole));
    }
    return mix(load<std::uint64_t>(&float_));
}

std::u16string Number::description() const {
    char value[64];
    char* end = value;
    if (isFloat()) {
        if (!std::signbit(float_) && !std::isnan(float_)) *end++ = '+';
        end = type_ == kCFNumberFloat32Type
                  ? std::to_chars(end, value + sizeof value, static_cast<float>(float_)).ptr
                  : std::to_chars(end, value + sizeof value, float_).ptr;
    } else {
        if (integer_ >= 0) *end++ = '+';
        end = std::to_chars(end, value + sizeof value, integer_).ptr;
    }
    std::string text =
        "{value = " + std::string(value, end) + ", type = " + canonicalTypeName(type_) + "}";
    return Object::description() + std::u16string(text.begin(), text.end());
}

}  // namespace qvplat

using qvplat::Number;
using qvplat::numberCast;

CFTypeID CFNumberGetTypeID() { return Number::kTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valuePtr) {
    return Number::create(type, valuePtr);
}

CFNumberType CFNumberGetType(CFNumberRef number) {
    const Number* object = numberCast(number);
    return object ? object->type() : CFNumberType(0);
}

CFIndex CFNumberGetByteSize(CFNumberRef number) {
    const Number* object = numberCast(number);
    return object ? Number::byteSize(object->type()) : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
    const Number* object = numberCast(number);
    return object && object->isFloat();
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr) {
    const Number* object = numberCast(number);
    return object && object->convert(type, valuePtr);
}

CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void*) {
    const Number* left = numberCast(a);
    const Number* right = numberCast(b);
    // A missing number sorts first, so sorting a list holding one cannot crash.
    if (!left || !right) {
        if (left) return kCFCompareGreaterThan;
        return right ? kCFCompareLessThan : kCFCompareEqualTo;
    }
    return left->compare(*right);
}
