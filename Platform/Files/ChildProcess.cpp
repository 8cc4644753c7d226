#include "Platform/Files/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace qvplat {

namespace {

using Clock = std::chrono::steady_clock;

// Children started and not yet seen to end.
std::vector<pid_t>& runningChildren() {
    static auto* children = new std::vector<pid_t>;
    return *children;
}

void reapEnded() {
    std::erase_if(runningChildren(), [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

std::vector<char*> argvOf(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The child's pid, or -1 with *error set.
pid_t spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t* actions,
            int* error) {
    reapEnded();
    if (argv.empty()) {
        *error = EINVAL;
        return -1;
    }
    pid_t pid = -1;
    std::vector<char*> arguments = argvOf(argv);
    *error = posix_spawnp(&pid, arguments[0], actions, nullptr, arguments.data(), environ);
    return *error == 0 ? pid : -1;
}

std::optional<int> exitStatusOf(int status) {
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

// Waits for the child until `deadline`; a child still running stays in runningChildren().
// One reaped elsewhere (a host that ignores SIGCHLD) counts as still running: it was
// started, and nothing more can be known of it.
std::optional<int> waitUntil(pid_t pid, Clock::time_point deadline, bool* ended) {
    *ended = false;
    int status = 0;
    for (auto pause = std::chrono::milliseconds(1);;
         pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return std::nullopt;
        if (Clock::now() >= deadline) {
            runningChildren().push_back(pid);
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
    }
    *ended = true;
    return exitStatusOf(status);
}

void readAll(int fd, Clock::time_point deadline, std::string* output) {
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        int polled = poll(&ready, 1, static_cast<int>(left.count()) + 1);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return;
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        output->append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

ProcessResult startProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    pid_t pid = spawn(argv, nullptr, &result.startError);
    if (pid > 0) runningChildren().push_back(pid);
    result.running = pid > 0;
    return result;
}

ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    ProcessResult result;
    pid_t pid = spawn(argv, nullptr, &result.startError);
    bool ended = false;
    if (pid > 0) result.exitStatus = waitUntil(pid, Clock::now() + limit, &ended);
    result.running = pid > 0 && !ended;
    return result;
}

ProcessResult readProcessOutput(const std::vector<std::string>& argv,
                                std::chrono::milliseconds limit) {
    ProcessResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.startError = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = spawn(argv, &actions, &result.startError);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Clock::time_point deadline = Clock::now() + limit;
    if (pid > 0) readAll(pipeEnds[0], deadline, &result.output);
    close(pipeEnds[0]);
    if (pid <= 0) return result;
    bool ended = false;
    result.exitStatus = waitUntil(pid, deadline, &ended);
    // Only a child known to be ours and running: a pid reaped elsewhere may be reused.
    if (std::ranges::find(runningChildren(), pid) != runningChildren().end()) kill(pid, SIGKILL);
    return result;
}

}  // namespace qvplat
