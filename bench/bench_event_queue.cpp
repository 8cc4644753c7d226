// Many events through the main event queue: N low-priority events wait while N standard ones
// are posted, and all 2N come out again. The table at the end gives the time per event and the
// ratio to two std::deque of event references doing the same posting and taking, for scale.
//
//   bench_event_queue [benchmark flags]
//
// "receive" pulls every event with ReceiveNextEvent, the standard ones first, as the loop does;
// "remove" takes them out with RemoveEventFromQueue, the standard ones newest first, then the
// low ones. The events are made once, outside the timing, and posted again in each run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "bench/TimingReporter.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

// N low-priority and N standard events, made once and released at the end.
class Events {
public:
    explicit Events(std::size_t count) {
        for (std::vector<EventRef>* events : {&low, &standard}) {
            events->resize(count);
            for (EventRef& event : *events) {
                CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0,
                            kEventAttributeNone, &event);
            }
        }
    }
    ~Events() {
        for (const std::vector<EventRef>* events : {&low, &standard}) {
            for (EventRef event : *events) ReleaseEvent(event);
        }
    }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    void post() const {
        EventQueueRef queue = GetMainEventQueue();
        for (EventRef event : low) PostEventToQueue(queue, event, kEventPriorityLow);
        for (EventRef event : standard) PostEventToQueue(queue, event, kEventPriorityStandard);
    }
    std::size_t size() const { return low.size() + standard.size(); }

    std::vector<EventRef> low;
    std::vector<EventRef> standard;
};

void receive(benchmark::State& state) {
    Events events(static_cast<std::size_t>(state.range(0)));
    std::size_t received = 0;
    for (auto _ : state) {
        events.post();
        EventRef event = nullptr;
        while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &event) ==
               noErr) {
            ReleaseEvent(event);
            ++received;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * events.size()));
    if (received != state.iterations() * events.size()) {
        state.SkipWithError("the loop did not hand back every posted event");
    }
}

void remove(benchmark::State& state) {
    Events events(static_cast<std::size_t>(state.range(0)));
    EventQueueRef queue = GetMainEventQueue();
    for (auto _ : state) {
        events.post();
        for (auto event = events.standard.rbegin(); event != events.standard.rend(); ++event) {
            RemoveEventFromQueue(queue, *event);
        }
        for (EventRef event : events.low) RemoveEventFromQueue(queue, event);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * events.size()));
    if (GetNumEventsInQueue(queue) != 0) state.SkipWithError("events were left in the queue");
}

void plainDeques(benchmark::State& state) {
    Events events(static_cast<std::size_t>(state.range(0)));
    std::deque<EventRef> low;
    std::deque<EventRef> standard;
    for (auto _ : state) {
        for (EventRef event : events.low) low.push_back(event);
        for (EventRef event : events.standard) standard.push_back(event);
        for (std::deque<EventRef>* waiting : {&standard, &low}) {
            while (!waiting->empty()) {
                benchmark::DoNotOptimize(waiting->front());
                waiting->pop_front();
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * events.size()));
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    for (int size : kSizes) benchmark->Arg(size);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(receive)->Apply(sizes);
BENCHMARK(remove)->Apply(sizes);
BENCHMARK(plainDeques)->Name("std::deque")->Apply(sizes);

class PerEventReporter : public TimingReporter {
public:
    void Finalize() override {
        std::printf("\n%-8s %24s %14s %14s\n", "N + N", "ns per event: receive", "remove",
                    "std::deque");
        for (int size : kSizes) {
            const std::string arg = "/" + std::to_string(size);
            const double events = 2.0 * size;
            const double received = seconds("receive" + arg) / events;
            const double removed = seconds("remove" + arg) / events;
            const double plain = seconds("std::deque" + arg) / events;
            if (received == 0 && removed == 0 && plain == 0) continue;  // filtered out
            std::printf("%-8d %24.1f %14.1f %14.1f   receive %.1fx, remove %.1fx the deque\n", size,
                        received * 1e9, removed * 1e9, plain * 1e9, ratio(received, plain),
                        ratio(removed, plain));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PerEventReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
