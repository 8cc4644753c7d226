// Comparisons by the script's sorting rules.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

using TextComparison = SInt16 (*)(const void*, const void*, SInt32, SInt32, Handle);

SInt32 lengthOf(const char* text) {
    return static_cast<SInt32>(std::min<std::size_t>(std::strlen(text), INT32_MAX));
}

int compareWith(const char* a, const char* b, TextComparison compare) {
    a = a ? a : "";
    b = b ? b : "";
    const SInt16 result = compare(a, b, lengthOf(a), lengthOf(b), nullptr);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

}  // namespace

int CStringCompare(const char* a, const char* b) { return compareWith(a, b, CompareText); }

int CStringIdentical(const char* a, const char* b) { return compareWith(a, b, IdenticalText); }

int StringCompare(const std::string& a, const std::string& b) {
    return CStringCompare(a.c_str(), b.c_str());
}
