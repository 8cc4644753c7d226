#pragma once
// Runs the built qvtext program as a whole process, as a user would.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qvtext::program {

struct ProcessResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the child's peak resident set
};

// Runs qvtext with `args`, standard input read from the file `inputPath` (none: empty),
// standard output and error captured, in the working directory `directory`.
// `outputPath`, when given, receives standard output instead.
ProcessResult runQvtext(const std::vector<std::string>& args, const std::string& inputPath,
                        const std::string& directory, const std::string& outputPath = "");

// Starts qvtext as runQvtext does, standard output and error going to /dev/null, and
// returns at once with its process id.
pid_t startQvtext(const std::vector<std::string>& args, const std::string& inputPath,
                  const std::string& directory);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace qvtext::program
