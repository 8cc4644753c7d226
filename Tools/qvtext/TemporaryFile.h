#pragma once
// A temporary file beside the file it will replace: created exclusively, written through
// the descriptor it was created with (never reopened by name), and removed unless it is
// put in place, also when SIGINT or SIGTERM ends the program first.

#include <string>
#include <string_view>

namespace qvtext {

class TemporaryFile {
public:
    // Throws InputError, naming the target as `name`, when the file cannot be made.
    TemporaryFile(const std::string& target, std::string_view name);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return fd_; }
    // Flushes the file to disk and renames it over the target; throws InputError.
    void replaceTarget();

private:
    std::string target_;
    std::string name_;
    std::string path_;
    int fd_ = -1;
};

}  // namespace qvtext
