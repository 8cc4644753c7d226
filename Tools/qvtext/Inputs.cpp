#include "Tools/qvtext/Inputs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Progress.h"
#include "Tools/qvtext/ProgressStreamBuffer.h"

namespace qvtext {

namespace {

// 0 when the size is not known: no progress line is needed for an empty input either.
std::uint64_t regularFileSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

void consumeWithProgress(std::istream& in, std::string_view name, std::uint64_t size,
                         const Console& console, const InputConsumer& consume) {
    if (!console.errIsTerminal || size <= kProgressThreshold) return consume(in, name);
    Progress progress(console.err, size);
    ProgressStreamBuffer buffer(*in.rdbuf(), progress);
    std::istream counted(&buffer);
    consume(counted, name);
}

}  // namespace

AllInputs forEachInput(const std::vector<std::string>& operands, const Console& console,
                       const InputConsumer& consume) {
    // Standard input's size holds only until it has been read once.
    std::uint64_t standardInputSize = console.inSize.value_or(0);
    const auto consumeStandardInput = [&] {
        consumeWithProgress(console.in, kStandardInputName, standardInputSize, console, consume);
        standardInputSize = 0;
    };
    AllInputs all = AllInputs::Read;
    if (operands.empty()) consumeStandardInput();
    for (const std::string& operand : operands) {
        if (operand == "-") {
            consumeStandardInput();
            continue;
        }
        errno = 0;
        std::ifstream file(operand, std::ios::binary);
        std::error_code ignored;
        const int error = !file ? (errno ? errno : ENOENT)
                          : std::filesystem::is_directory(operand, ignored) ? EISDIR
                                                                            : 0;
        if (error) {
            console.out.flush();  // so the message stands after what the inputs before gave
            report(console.err, fileError(operand, std::strerror(error)).what());
            all = AllInputs::NotRead;
            continue;
        }
        consumeWithProgress(file, operand, regularFileSize(operand), console, consume);
    }
    return all;
}

}  // namespace qvtext
