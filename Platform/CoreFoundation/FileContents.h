#pragma once
// Reading a whole regular file. Private to Platform/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvplat {

// The bytes of the regular file at `path`, or nothing with *error (when given) set to the
// errno value that stopped the read (EISDIR for anything but a regular file). A FIFO or a
// device is refused without waiting for a writer, so no file put in a document's place can
// stall the caller.
std::optional<std::vector<unsigned char>> readFileContents(const std::filesystem::path& path,
                                                           int* error = nullptr);

// What stopped a read, for a message: the system's text for the error, and "not a regular
// file" for the refusal of anything else.
std::string readFailureText(int error);

}  // namespace qvplat
