#pragma once
// Where a command writes: standard output, or what -o names. A regular file (or one that
// does not exist yet) is written beside its place and renamed over it only when the
// command succeeds, so a failed conversion leaves no half-written file and -o may name one
// of the inputs. Anything else (a FIFO, a device, /dev/stdout) is written straight into:
// it is no file to replace.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "Tools/qvtext/Inputs.h"
#include "Tools/qvtext/Sink.h"
#include "Tools/qvtext/TemporaryFile.h"

namespace qvtext {

class Output : public Sink {
public:
    // Throws InputError when the output cannot be opened.
    Output(const std::optional<std::string_view>& path, std::ostream& standardOutput);
    ~Output() override;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Throws InputError when the bytes cannot be written.
    void write(std::string_view bytes) override;
    // Puts the file in place (flushes standard output); throws InputError on failure.
    void commit();

private:
    void openTarget(const std::string& path);
    void flushBuffer();
    void failIfBad();

    std::string name_;
    std::ostream* stream_;
    std::unique_ptr<TemporaryFile> temporary_;
    int fd_ = -1;  // of the temporary or the target written straight into
    bool ownsDescriptor_ = false;
    std::string buffer_;
};

// Commits the output of a command whose every input was there and returns status 0; one
// that missed an input returns status 1, its file of -o left untouched and standard output
// holding what the other inputs gave.
int finishOutput(Output& output, AllInputs all);

}  // namespace qvtext
