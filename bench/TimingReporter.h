#pragma once
// The console report of Google Benchmark, keeping each benchmark's time per iteration so that
// a program can end with its own table of throughputs and ratios.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            std::string name = run.benchmark_name();
            // Benchmarks timed in real time carry this in their names.
            const std::string suffix = "/real_time";
            if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

protected:
    // Seconds per iteration of the named benchmark; 0 when it did not run.
    double seconds(const std::string& name) const {
        auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }
    static double rate(std::size_t bytes, double seconds) {
        return seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0;
    }
    static double ratio(double ours, double theirs) { return theirs > 0 ? ours / theirs : 0; }

private:
    std::map<std::string, double> seconds_;
};
