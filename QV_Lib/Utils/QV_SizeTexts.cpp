// Byte counts and colour depths as short texts for people.

#include <cstdint>

#include "QV_Lib/Utils/QV_Formatted.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

using qvlib::formatted;

// 万 (ten thousand) in Mac Japanese.
constexpr const char* kTenThousand = "\x96\x9C";

// value / by, rounded half up, with no sum that could overflow.
template <class Number>
Number rounded(Number value, Number by) {
    return value / by + (value % by >= by / 2 ? 1 : 0);
}

std::string sizeText(long bytes) {
    if (bytes <= 9999) return formatted("%ld Byte", bytes);
    long kilobytes = rounded(bytes, 1024L);
    if (kilobytes <= 999) return formatted("%ld KB", kilobytes);
    long megabytes = rounded(kilobytes, 1024L);
    if (megabytes <= 999) return formatted("%ld MB", megabytes);
    return formatted("%ld GB", rounded(megabytes, 1024L));
}

std::string fileSizeText(unsigned long bytes) {
    constexpr unsigned long kKilo = 1024;
    constexpr unsigned long kMega = 1024 * 1024;
    if (bytes < kKilo) return formatted("%lu B", bytes);
    if (bytes < kMega) return formatted("%lu KB", rounded(bytes, kKilo));
    return formatted("%lu MB", rounded(bytes, kMega));
}

// The count of colours, 2 to the power `bits`, for up to 64 bits: no pixel is deeper.
std::string depthText(long bits) {
    constexpr long kDeepest = 64;
    if (bits <= 0 || bits > kDeepest) return "0";
    if (bits <= 10) return formatted("%d", 1 << bits);
    if (bits <= 16) return formatted("%d", (1 << bits) / 1000 * 1000);
    // 2^bits / 10000 is 2^(bits - 4) / 625, which stays within 64 bits.
    std::uint64_t tenThousands = (std::uint64_t{1} << (bits - 4)) / 625;
    return formatted("%llu", static_cast<unsigned long long>(tenThousands)) + kTenThousand;
}

}  // namespace

void MakeSizeString(long bytes, std::string& s) { s = sizeText(bytes); }

void QV_MakeFileSizeString(unsigned long bytes, std::string& s) { s = fileSizeText(bytes); }

void QV_MakeFileNameSizeString(const char* name, unsigned long bytes, std::string& s) {
    s = std::string(name ? name : "") + " (" + fileSizeText(bytes) + ")";
}

void MakeDepthString(long bits, std::string& s) { s = depthText(bits); }
