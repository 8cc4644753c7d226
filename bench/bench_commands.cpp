// Commands sent through the framework against the same through the platform calls alone: a
// million commands each, through a chain of five handlers on the focused target, the four
// newest passing the command on and the oldest reading the HICommand and taking it.
//
//   bench_commands [benchmark flags]
//
// "framework" is QV_Handler::SendCommand to five QV_Handler objects, each reached through the
// class's installed callback and its virtual EventHandler, reading the command through a
// QV_CarbonEvent; "platform" is ProcessHICommand to five plain handlers doing the same with
// GetEventParameter. Both make, fill and release an event per command. The table at the end
// gives the time per command and the framework's cost over the platform's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Platform/Events/EventTarget.h"
#include "Platform/Events/UserFocus.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_Handler.h"
#include "bench/TimingReporter.h"

namespace {

constexpr int kHandlers = 5;
constexpr benchmark::IterationCount kCommands = 1000000;
constexpr EventTypeSpec kProcess{kEventClassCommand, kEventCommandProcess};

class PassingHandler : public QV_Handler {
public:
    OSStatus EventHandler(EventHandlerCallRef, EventRef) override { return eventNotHandledErr; }
};

class TakingHandler : public QV_Handler {
public:
    OSStatus EventHandler(EventHandlerCallRef, EventRef event) override {
        QV_CarbonEvent wrapped(event);
        HICommand command;
        OSStatus status = wrapped.GetParameter(kEventParamDirectObject, &command);
        sum += command.commandID;
        return status;
    }
    UInt32 sum = 0;
};

// The target the commands reach, focused for the length of one benchmark.
class FocusedTarget {
public:
    FocusedTarget() { qvplat::UserFocus::setFocus(&target_); }
    ~FocusedTarget() { qvplat::UserFocus::setFocus(nullptr); }
    EventTargetRef get() { return &target_; }

private:
    qvplat::EventTarget target_;
};

void framework(benchmark::State& state) {
    FocusedTarget window;
    TakingHandler taker;
    taker.InstallHandler(window.get());
    std::vector<std::unique_ptr<PassingHandler>> passers;
    for (int i = 1; i < kHandlers; ++i) {
        passers.push_back(std::make_unique<PassingHandler>());
        passers.back()->InstallHandler(window.get());
    }
    for (auto _ : state) benchmark::DoNotOptimize(QV_Handler::SendCommand('copy'));
    if (taker.sum == 0) state.SkipWithError("the command never reached the last handler");
}

OSStatus passOn(EventHandlerCallRef, EventRef, void*) { return eventNotHandledErr; }

OSStatus readCommand(EventHandlerCallRef, EventRef event, void* userData) {
    HICommand command;
    OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                        sizeof command, nullptr, &command);
    *static_cast<UInt32*>(userData) += command.commandID;
    return status;
}

void platform(benchmark::State& state) {
    FocusedTarget window;
    UInt32 sum = 0;
    InstallEventHandler(window.get(), NewEventHandlerUPP(readCommand), 1, &kProcess, &sum, nullptr);
    for (int i = 1; i < kHandlers; ++i) {
        InstallEventHandler(window.get(), NewEventHandlerUPP(passOn), 1, &kProcess, nullptr,
                            nullptr);
    }
    const HICommand command{.attributes = 0, .commandID = 'copy', .menu = {}};
    for (auto _ : state) benchmark::DoNotOptimize(ProcessHICommand(&command));
    if (sum == 0) state.SkipWithError("the command never reached the last handler");
}

BENCHMARK(framework)->Iterations(kCommands);
BENCHMARK(platform)->Iterations(kCommands);

class PerCommandReporter : public TimingReporter {
public:
    void Finalize() override {
        const double ours = seconds("framework/iterations:1000000");
        const double theirs = seconds("platform/iterations:1000000");
        std::printf("\n%-16s %16s\n", "chain of five", "ns per command");
        std::printf("%-16s %16.1f\n", "framework", ours * 1e9);
        std::printf("%-16s %16.1f\n", "platform", theirs * 1e9);
        std::printf("framework/platform %.2fx\n", ratio(ours, theirs));
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PerCommandReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
