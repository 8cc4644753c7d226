// The host application with the Memo tool. "start-to-frame" makes the host, loads and
// initializes the Memo bundle, creates and activates the tool and brings the screen up to date:
// the first frame, in the running process (the quit after it is not timed). "qvhost-process"
// runs the whole program as a person starts it without a display, `qvhost --screenshot`, the
// PNG file written and the tools quit included. "key-to-frame" presses a key in the memo and
// waits until the typed character is on the screen. Ends with the times against the goals:
// 300 ms to the first frame, one 60 Hz frame (16.7 ms) from a key to its frame.
//
//   bench_host [benchmark flags]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Host/HostApplication.h"
#include "Platform/Display/ScreenImage.h"
#include "Platform/Display/ScriptedInput.h"
#include "Platform/Events/EventLoop.h"
#include "bench/TimingReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStartGoal = 0.300;
constexpr double kFrameGoal = 1.0 / 60;
const fs::path kHostApp = QV_HOST_APP;

std::vector<fs::path> memoFolder() { return {kHostApp / "Contents" / "PlugIns"}; }

// Until the scripted input has `left` steps to take and every event it made is handled.
void playUntil(std::size_t left) {
    qvplat::EventLoop::main().runUntil(
        [left] {
            return qvplat::ScriptedInput::the().pending() <= left &&
                   GetNumEventsInQueue(GetMainEventQueue()) == 0;
        },
        5.0);
}

void startToFrame(benchmark::State& state) {
    for (auto _ : state) {
        HostApplication host(memoFolder());
        host.start();
        benchmark::DoNotOptimize(qvplat::screenImage());
        state.PauseTiming();
        host.quit();
        state.ResumeTiming();
    }
}

void qvhostProcess(benchmark::State& state) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                (kHostApp / "Contents" / "Linux" / "qvhost").string() +
                                "' --screenshot /dev/null >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("qvhost failed");
    }
}

void keyToFrame(benchmark::State& state) {
    HostApplication host(memoFolder());
    host.start();
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.click(Point{.v = 400, .h = 500});
    playUntil(0);
    for (auto _ : state) {
        // A person's pace: the scripted input takes a step no sooner than this after the last.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        state.ResumeTiming();
        input.keyDown('a', 0);
        playUntil(1);
        benchmark::DoNotOptimize(qvplat::screenImage());
        state.PauseTiming();
        playUntil(0);
        state.ResumeTiming();
    }
    host.quit();
}

constexpr int kKeyPresses = 100;

// A benchmark with a fixed count of iterations carries it in its name.
std::string keyRunName() { return "key-to-frame/iterations:" + std::to_string(kKeyPresses); }

class HostReporter : public TimingReporter {
public:
    void Finalize() override {
        TimingReporter::Finalize();
        std::printf("\n%-16s %10s %10s %8s\n", "measure", "ms", "goal ms", "of goal");
        for (const auto& [name, goal] :
             {std::pair{"start-to-frame", kStartGoal}, std::pair{"qvhost-process", kStartGoal},
              std::pair{"key-to-frame", kFrameGoal}}) {
            const double time = seconds(name) > 0 ? seconds(name) : seconds(keyRunName());
            std::printf("%-16s %10.2f %10.1f %7.0f%%\n", name, time * 1e3, goal * 1e3,
                        time / goal * 100);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The Memo keeps its memo in the home folder: a fresh one, not the user's.
    std::string home = (fs::temp_directory_path() / "bench-host-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("QV_MAIN_BUNDLE", kHostApp.c_str(), 1);
    InstallStandardEventHandler(GetApplicationEventTarget());
    benchmark::RegisterBenchmark("start-to-frame", startToFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("qvhost-process", qvhostProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("key-to-frame", keyToFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kKeyPresses);
    benchmark::Initialize(&argc, argv);
    HostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(home);
    return 0;
}
