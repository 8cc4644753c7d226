#include "Platform/Events/ParameterCoercion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

template <class T>
std::optional<T> read(std::span<const std::byte> value) {
    if (value.size() != sizeof(T)) return std::nullopt;
    T result;
    std::memcpy(&result, value.data(), sizeof result);
    return result;
}

template <class T>
bool write(const T& value, std::vector<std::byte>& out) {
    out.resize(sizeof value);
    std::memcpy(out.data(), &value, sizeof value);
    return true;
}

// Points and rectangles.

// typeHIPoint and typeHIRect as the view system lays them out: 32-bit floats, a point's x
// before its y, a rectangle's origin before its width and height.
struct FloatPoint {
    float x;
    float y;
};
struct FloatRect {
    FloatPoint origin;
    float width;
    float height;
};

// A float coordinate as a QuickDraw one: the pixel it falls in, for points and for the sides
// of rectangles alike.
std::optional<SInt16> toCoordinate(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::floor(value);
    if (whole < std::numeric_limits<SInt16>::min() || whole > std::numeric_limits<SInt16>::max()) {
        return std::nullopt;
    }
    return static_cast<SInt16>(whole);
}

bool pointToFloat(std::span<const std::byte> value, std::vector<std::byte>& out) {
    std::optional<Point> point = read<Point>(value);
    return point &&
           write(FloatPoint{static_cast<float>(point->h), static_cast<float>(point->v)}, out);
}

bool pointToQuickDraw(std::span<const std::byte> value, std::vector<std::byte>& out) {
    std::optional<FloatPoint> point = read<FloatPoint>(value);
    if (!point) return false;
    std::optional<SInt16> h = toCoordinate(point->x);
    std::optional<SInt16> v = toCoordinate(point->y);
    return h && v && write(Point{.v = *v, .h = *h}, out);
}

bool rectToFloat(std::span<const std::byte> value, std::vector<std::byte>& out) {
    std::optional<Rect> rect = read<Rect>(value);
    if (!rect) return false;
    return write(
        FloatRect{.origin = {static_cast<float>(rect->left), static_cast<float>(rect->top)},
                  .width = static_cast<float>(rect->right - rect->left),
                  .height = static_cast<float>(rect->bottom - rect->top)},
        out);
}

// A rectangle of negative width or height is taken from its other corner.
bool rectToQuickDraw(std::span<const std::byte> value, std::vector<std::byte>& out) {
    std::optional<FloatRect> rect = read<FloatRect>(value);
    if (!rect) return false;
    const float left = std::min(rect->origin.x, rect->origin.x + rect->width);
    const float top = std::min(rect->origin.y, rect->origin.y + rect->height);
    std::optional<SInt16> l = toCoordinate(left);
    std::optional<SInt16> t = toCoordinate(top);
    std::optional<SInt16> r = toCoordinate(left + std::abs(rect->width));
    std::optional<SInt16> b = toCoordinate(top + std::abs(rect->height));
    return l && t && r && b && write(Rect{.top = *t, .left = *l, .bottom = *b, .right = *r}, out);
}

bool coerceGeometry(EventParamType from, std::span<const std::byte> value, EventParamType to,
                    std::vector<std::byte>& out) {
    if (from == typeQDPoint && to == typeHIPoint) return pointToFloat(value, out);
    if (from == typeHIPoint && to == typeQDPoint) return pointToQuickDraw(value, out);
    if (from == typeQDRectangle && to == typeHIRect) return rectToFloat(value, out);
    if (from == typeHIRect && to == typeQDRectangle) return rectToQuickDraw(value, out);
    return false;
}

// Integers and Booleans.

// A value of any integer type, wide enough for each of them.
using Integer = std::variant<std::int64_t, std::uint64_t>;

template <class T>
std::optional<Integer> widen(std::span<const std::byte> value) {
    std::optional<T> number = read<T>(value);
    if (!number) return std::nullopt;
    if constexpr (std::is_signed_v<T>) {
        return Integer{std::int64_t{*number}};
    } else {
        return Integer{std::uint64_t{*number}};
    }
}

std::optional<Integer> readInteger(EventParamType type, std::span<const std::byte> value) {
    switch (type) {
        case typeBoolean: {
            // Any byte but 0 is true.
            std::optional<Boolean> flag = read<Boolean>(value);
            if (!flag) return std::nullopt;
            return Integer{std::int64_t{*flag != 0}};
        }
        case typeSInt16:
            return widen<SInt16>(value);
        case typeUInt16:
            return widen<UInt16>(value);
        case typeSInt32:
            return widen<SInt32>(value);
        case typeUInt32:
            return widen<UInt32>(value);
        case typeSInt64:
            return widen<SInt64>(value);
        case typeUInt64:
            return widen<UInt64>(value);
        default:
            return std::nullopt;
    }
}

template <class T>
bool narrow(const Integer& value, std::vector<std::byte>& out) {
    return std::visit(
        [&out](auto number) {
            return std::in_range<T>(number) && write(static_cast<T>(number), out);
        },
        value);
}

bool writeInteger(EventParamType type, const Integer& value, std::vector<std::byte>& out) {
    switch (type) {
        case typeBoolean: {
            // Only 0 and 1 are Booleans.
            const bool flag = std::visit([](auto number) { return number == 1; }, value);
            const bool zero = std::visit([](auto number) { return number == 0; }, value);
            return (flag || zero) && write(Boolean{flag}, out);
        }
        case typeSInt16:
            return narrow<SInt16>(value, out);
        case typeUInt16:
            return narrow<UInt16>(value, out);
        case typeSInt32:
            return narrow<SInt32>(value, out);
        case typeUInt32:
            return narrow<UInt32>(value, out);
        case typeSInt64:
            return narrow<SInt64>(value, out);
        case typeUInt64:
            return narrow<UInt64>(value, out);
        default:
            return false;
    }
}

bool coerceInteger(EventParamType from, std::span<const std::byte> value, EventParamType to,
                   std::vector<std::byte>& out) {
    std::optional<Integer> number = readInteger(from, value);
    return number && writeInteger(to, *number, out);
}

// Text: narrow text in the system's encoding, UTF-16 in this processor's order and UTF-8, made
// from one another or read out of a string.

std::optional<CFStringEncoding> textEncoding(EventParamType type) {
    switch (type) {
        case typeChar:
            return CFStringGetSystemEncoding();
        case typeUnicodeText:
            return kCFStringEncodingUnicode;
        case typeUTF8Text:
            return kCFStringEncodingUTF8;
        default:
            return std::nullopt;
    }
}

Owned<CFStringRef> readText(EventParamType type, std::span<const std::byte> value) {
    if (type == typeCFStringRef || type == typeCFMutableStringRef) {
        std::optional<CFStringRef> string = read<CFStringRef>(value);
        if (!string || !stringCast(*string)) return {};
        return Owned<CFStringRef>::retained(*string);
    }
    std::optional<CFStringEncoding> encoding = textEncoding(type);
    if (!encoding) return {};
    return Owned<CFStringRef>(
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(value.data()),
                                static_cast<CFIndex>(value.size()), *encoding, false));
}

// Refused when a character has no form in the encoding.
bool writeText(CFStringRef text, EventParamType type, std::vector<std::byte>& out) {
    std::optional<CFStringEncoding> encoding = textEncoding(type);
    if (!encoding) return false;
    const CFRange whole{0, CFStringGetLength(text)};
    CFIndex size = 0;
    if (CFStringGetBytes(text, whole, *encoding, 0, false, nullptr, 0, &size) != whole.length) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    CFStringGetBytes(text, whole, *encoding, 0, false, reinterpret_cast<UInt8*>(out.data()), size,
                     &size);
    return true;
}

bool coerceText(EventParamType from, std::span<const std::byte> value, EventParamType to,
                std::vector<std::byte>& out) {
    if (!textEncoding(to)) return false;
    Owned<CFStringRef> text = readText(from, value);
    return text && writeText(text.get(), to, out);
}

}  // namespace

OSStatus coerceParameter(EventParamType fromType, std::span<const std::byte> value,
                         EventParamType toType, std::vector<std::byte>& out) {
    out.clear();
    if (coerceGeometry(fromType, value, toType, out) ||
        coerceInteger(fromType, value, toType, out) || coerceText(fromType, value, toType, out)) {
        return noErr;
    }
    out.clear();
    return errAECoercionFail;
}

}  // namespace qvplat
