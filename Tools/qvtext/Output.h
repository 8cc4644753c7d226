#pragma once
// Where a command writes: standard output, or the file named by -o. The file is written
// beside its final place and renamed over it only when the command succeeds, so a failed
// conversion leaves no half-written file and -o may name one of the inputs.

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "Tools/qvtext/Sink.h"

namespace qvtext {

class Output : public Sink {
public:
    // Throws InputError when the file cannot be created.
    Output(const std::optional<std::string_view>& path, std::ostream& standardOutput);
    ~Output() override;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Throws InputError when the bytes cannot be written.
    void write(std::string_view bytes) override;
    // Puts the file in place (flushes standard output); throws InputError on failure.
    void commit();

private:
    void failIfBad();

    std::string name_;
    std::string path_;
    std::string temporaryPath_;
    std::ofstream file_;
    std::ostream* stream_;
};

}  // namespace qvtext
