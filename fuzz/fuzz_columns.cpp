// Comma-separated fields of arbitrary lines. Each reading must move the position forward
// until it marks the end, and the n-th field must be the one the walk reads n-th.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::string line(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    unsigned long pos = 0;
    while (pos != ULONG_MAX) {
        unsigned long before = pos;
        fields.push_back(GetColumnInString(line, pos));
        require(pos == ULONG_MAX || (pos > before && pos < line.size()));
        require(fields.back().size() <= line.size());
        require(fields.size() <= line.size() + 1);
    }
    for (std::size_t n = 0; n < fields.size() && n < 16; ++n) {
        require(GetNthColumnInString(line, static_cast<int>(n)) == fields[n]);
    }
    require(GetNthColumnInString(line, static_cast<int>(fields.size())).empty());
    return 0;
}
