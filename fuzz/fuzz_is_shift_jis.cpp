// Shift-JIS byte roles of arbitrary text at every offset and beyond its end: a first byte is
// always followed by its second, a second byte always follows its first, and a pair is always
// a first byte with a valid second byte.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool validPair(unsigned char first, unsigned char second) {
    return shiftjis::isLeadByte(first) && shiftjis::isTrailByte(second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 2048) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();
    std::size_t length = std::strlen(c);
    int previous = 0;
    for (std::size_t i = 0; i < length; ++i) {
        int role = IsShiftJIS(c, i);
        require(role == 0 || role == 1 || role == 2);
        require((previous == 1) == (role == 2));
        if (role == 1) {
            require(
                validPair(static_cast<unsigned char>(c[i]), static_cast<unsigned char>(c[i + 1])));
        }
        previous = role;
    }
    require(previous != 1);
    require(IsShiftJIS(c, length) == 0);
    require(IsShiftJIS(c, ULONG_MAX) == 0);
    return 0;
}
