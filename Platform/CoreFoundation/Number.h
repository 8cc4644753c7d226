#pragma once
// The record behind CFNumberRef. Private to Platform/.

#include <cstdint>

#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

// A number keeps its canonical type (SInt8 ... SInt64, Float32, Float64) and its value in
// the widest form of its kind, so conversions start from the exact value.
class Number final : public Object {
public:
    static constexpr CFTypeID kTypeID = kNumberTypeID;

    // Null for an unknown type or a missing value.
    static Number* create(CFNumberType type, const void* value);
    // The fixed-width type a C type name stands for here (kCFNumberIntType is SInt32, ...),
    // or 0 for an unknown type.
    static CFNumberType canonicalType(CFNumberType type);
    static CFIndex byteSize(CFNumberType type);

    CFNumberType type() const { return type_; }
    bool isFloat() const { return type_ == kCFNumberFloat32Type || type_ == kCFNumberFloat64Type; }
    std::int64_t integerValue() const { return integer_; }
    double floatValue() const { return float_; }

    // Stores the value as `type` at `out`; false when that loses value (out then holds the
    // nearest value the type can hold).
    bool convert(CFNumberType type, void* out) const;
    // Exact across integers and floats; NaN sorts below every other number and equals NaN.
    CFComparisonResult compare(const Number& other) const;

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    Number(CFNumberType type, std::int64_t integer);
    Number(CFNumberType type, double value);

    CFNumberType type_;
    std::int64_t integer_ = 0;
    double float_ = 0;
};

inline const Number* numberCast(CFTypeRef ref) { return objectCast<Number>(ref); }

}  // namespace qvplat
