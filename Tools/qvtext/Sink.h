#pragma once
// Where a stage of a command hands on the bytes it made: the output, or the next stage.

#include <string_view>

namespace qvtext {

class Sink {
public:
    virtual ~Sink() = default;
    // Throws InputError when the bytes cannot be taken.
    virtual void write(std::string_view bytes) = 0;
};

}  // namespace qvtext
