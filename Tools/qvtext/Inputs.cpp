#include "Tools/qvtext/Inputs.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Tools/qvtext/Errors.h"

namespace qvtext {

void forEachInput(const std::vector<std::string>& operands, std::istream& standardInput,
                  const InputConsumer& consume) {
    if (operands.empty()) {
        consume(standardInput, kStandardInputName);
        return;
    }
    for (const std::string& operand : operands) {
        if (operand == "-") {
            consume(standardInput, kStandardInputName);
            continue;
        }
        errno = 0;
        std::ifstream file(operand, std::ios::binary);
        if (!file) throw fileError(operand, std::strerror(errno ? errno : ENOENT));
        consume(file, operand);
    }
}

}  // namespace qvtext
