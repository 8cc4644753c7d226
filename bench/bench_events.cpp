// Command events through a chain of five handlers, each passing the event on with
// CallNextEventHandler and the last reading the HICommand, against a chain of five
// std::function calls doing the same with a plain record, for scale. Each benchmark runs a
// million events; the table at the end gives the time per event and the ratio to the plain
// chain.
//
//   bench_events [benchmark flags]
//
// "send" sends one prepared event again and again; "process" is ProcessHICommand through the
// user focus, so it also makes, fills and releases an event each time, as the framework's
// SendCommand does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/EventTarget.h"
#include "Platform/Events/UserFocus.h"

namespace {

constexpr int kHandlers = 5;
constexpr benchmark::IterationCount kEvents = 1000000;

OSStatus passOn(EventHandlerCallRef callRef, EventRef event, void*) {
    return CallNextEventHandler(callRef, event);
}

OSStatus readCommand(EventHandlerCallRef, EventRef event, void* userData) {
    HICommand command;
    OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                        sizeof command, nullptr, &command);
    *static_cast<UInt32*>(userData) += command.commandID;
    return status;
}

// A window-like target with the reading handler oldest and four passing handlers above it.
class FiveHandlerTarget {
public:
    FiveHandlerTarget() {
        const EventTypeSpec type{kEventClassCommand, kEventCommandProcess};
        InstallEventHandler(&target_, NewEventHandlerUPP(readCommand), 1, &type, &sum_, nullptr);
        for (int i = 1; i < kHandlers; ++i) {
            InstallEventHandler(&target_, NewEventHandlerUPP(passOn), 1, &type, nullptr, nullptr);
        }
    }

    EventTargetRef target() { return &target_; }
    UInt32 sum() const { return sum_; }

private:
    qvplat::EventTarget target_;
    UInt32 sum_ = 0;
};

void sendPrepared(benchmark::State& state) {
    FiveHandlerTarget window;
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, kEventAttributeNone, &event);
    HICommand command{.attributes = 0, .commandID = 'copy', .menu = {}};
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SendEventToEventTarget(event, window.target()));
    }
    ReleaseEvent(event);
    if (window.sum() == 0) state.SkipWithError("the command never reached the last handler");
}

void processCommand(benchmark::State& state) {
    FiveHandlerTarget window;
    qvplat::UserFocus::setFocus(window.target());
    const HICommand command{.attributes = 0, .commandID = 'copy', .menu = {}};
    for (auto _ : state) benchmark::DoNotOptimize(ProcessHICommand(&command));
    qvplat::UserFocus::setFocus(nullptr);
    if (window.sum() == 0) state.SkipWithError("the command never reached the last handler");
}

struct PlainCommand {
    UInt32 attributes;
    UInt32 commandID;
};

using PlainHandler = std::function<OSStatus(std::size_t, const PlainCommand&)>;

void plainChain(benchmark::State& state) {
    UInt32 sum = 0;
    std::vector<PlainHandler> chain;
    // chain[i] calls chain[i + 1]; the last reads the command.
    for (int i = 0; i + 1 < kHandlers; ++i) {
        chain.emplace_back([&chain](std::size_t next, const PlainCommand& command) {
            return chain[next](next + 1, command);
        });
    }
    chain.emplace_back([&sum](std::size_t, const PlainCommand& command) {
        sum += command.commandID;
        return OSStatus{noErr};
    });
    const PlainCommand command{.attributes = 0, .commandID = 'copy'};
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain[0](1, command));
        benchmark::ClobberMemory();
    }
    if (sum == 0) state.SkipWithError("the command never reached the last function");
}

BENCHMARK(sendPrepared)->Name("send")->Iterations(kEvents);
BENCHMARK(processCommand)->Name("process")->Iterations(kEvents);
BENCHMARK(plainChain)->Name("std::function")->Iterations(kEvents);

class PerEventReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            nanoseconds_[run.benchmark_name()] =
                run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        }
    }

    void Finalize() override {
        const double plain = nanoseconds_["std::function/iterations:1000000"];
        std::printf("\n%-16s %14s %16s\n", "chain of five", "ns per event", "x std::function");
        for (const auto& [name, nanoseconds] : nanoseconds_) {
            std::printf("%-16s %14.1f %15.1fx\n", name.substr(0, name.find('/')).c_str(),
                        nanoseconds, plain > 0 ? nanoseconds / plain : 0);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PerEventReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
