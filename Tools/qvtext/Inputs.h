#pragma once
// The inputs of a command: the files named as operands in order, or standard input when
// none is named and wherever "-" stands. A large input shows its progress on a terminal.

#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/qvtext/Console.h"

namespace qvtext {

using InputConsumer = std::function<void(std::istream& in, std::string_view name)>;

// Opens each input in turn and hands it to `consume` with the name messages give it. A file
// that cannot be opened, or is a folder, is reported on the console's error stream and the
// rest are still taken; the result says whether every input was there.
enum class AllInputs { Read, NotRead };
AllInputs forEachInput(const std::vector<std::string>& operands, const Console& console,
                       const InputConsumer& consume);

}  // namespace qvtext
