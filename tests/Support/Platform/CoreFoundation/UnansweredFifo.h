#pragma once
// A FIFO that nobody writes to, put where a file is read: opening it to read blocks until a
// writer comes. A call that should refuse it runs with a watchdog that plays the writer
// after a while, so a call that would block forever returns and the test can say so.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

class UnansweredFifo {
public:
    explicit UnansweredFifo(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::create_directories(path_.parent_path());
        if (mkfifo(path_.c_str(), 0600) != 0) {
            throw std::system_error(errno, std::generic_category(), "mkfifo " + path_.string());
        }
    }

    const std::filesystem::path& path() const { return path_; }

    // Runs `call`; false when it had to be released by the watchdog, that is, when it would
    // have blocked without one.
    bool returnsPromptly(const std::function<void()>& call) {
        bool done = false, released = false;
        std::mutex lock;
        std::condition_variable finished;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> held(lock);
            if (finished.wait_for(held, kPatience, [&] { return done; })) return;
            // Every open for reading that blocks now is let through; opening to write fails
            // until a reader waits, and the call may open the FIFO more than once.
            while (!finished.wait_for(held, std::chrono::milliseconds(10), [&] { return done; })) {
                int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    released = true;
                    close(writer);
                }
            }
        });
        call();
        {
            std::lock_guard<std::mutex> held(lock);
            done = true;
        }
        finished.notify_one();
        watchdog.join();
        return !released;
    }

private:
    static constexpr std::chrono::seconds kPatience{2};
    std::filesystem::path path_;
};
