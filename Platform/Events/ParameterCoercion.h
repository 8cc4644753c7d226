#pragma once
// A parameter read as another type than the one it was stored with, as the event manager
// coerces: QuickDraw and float points and rectangles, the integer types among themselves and
// with Booleans, and text between its encodings and out of a string. Private to Platform/.

#include <cstddef>
#include <span>
#include <vector>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

// The stored value as `toType`, in `out`. errAECoercionFail for a pair the event manager does
// not convert and for a value the other type cannot hold (an integer out of its range, a
// character the narrow encoding lacks, a value whose size does not fit its type).
OSStatus coerceParameter(EventParamType fromType, std::span<const std::byte> value,
                         EventParamType toType, std::vector<std::byte>& out);

}  // namespace qvplat
