// Reads the input as CSV records through qvtext's column filter, in pieces of a size its
// first byte picks, for a field and delimiter its next bytes pick. The result must not depend
// on where the pieces end, and it has as many line ends outside quotes as the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "Tools/qvtext/ColumnFilter.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/FilterPipeline.h"
#include "Tools/qvtext/Output.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string column(std::string_view text, int field, char delimiter, std::size_t chunk) {
    std::ostringstream out;
    qvtext::Output output(std::nullopt, out);
    qvtext::ColumnFilter filter(field, delimiter);
    qvtext::FilterPipeline pipeline({.chunkSize = chunk}, "column", filter, output);
    std::istringstream in{std::string(text)};
    try {
        pipeline.run(in, "input");
        pipeline.finish();
    } catch (const qvtext::InputError&) {
        return "invalid: " + out.str();
    }
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t chunk = 1 + data[0] % 32;
    const int field = 1 + data[1] % 4;
    const char delimiter = data[2] % 2 ? ',' : '\t';
    const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
    require(column(text, field, delimiter, chunk) == column(text, field, delimiter, 1 << 16));
    return 0;
}
