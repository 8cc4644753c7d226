#include "Support/Tools/qvtext/ProcessRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvtext::program {

namespace {

void redirect(const std::string& path, int flags, int target) {
    const int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, target);
    close(fd);
}

pid_t spawn(const std::vector<std::string>& args, const std::string& inputPath,
            const std::string& directory, const std::string& outPath, const std::string& errPath) {
    std::vector<char*> argv{const_cast<char*>(QV_QVTEXT_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        redirect(inputPath.empty() ? "/dev/null" : inputPath, O_RDONLY, 0);
        redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, 2);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

}  // namespace

pid_t startQvtext(const std::vector<std::string>& args, const std::string& inputPath,
                  const std::string& directory) {
    return spawn(args, inputPath, directory, "/dev/null", "/dev/null");
}

ProcessResult runQvtext(const std::vector<std::string>& args, const std::string& inputPath,
                        const std::string& directory, const std::string& outputPath) {
    const std::string outPath = outputPath.empty() ? directory + "/.stdout" : outputPath;
    const std::string errPath = directory + "/.stderr";
    const pid_t child = spawn(args, inputPath, directory, outPath, errPath);
    ProcessResult result;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakKilobytes = usage.ru_maxrss;
    }
    result.err = readFile(errPath);
    std::filesystem::remove(errPath);
    if (outputPath.empty()) {
        result.out = readFile(outPath);
        std::filesystem::remove(outPath);
    }
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qvtext::program
