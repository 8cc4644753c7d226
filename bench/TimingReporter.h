#pragma once
// The console report of Google Benchmark, keeping each benchmark's time per iteration so that
// a program can end with its own table of throughputs and ratios; with repetitions
// (--benchmark_repetitions), the median of them.

#include <benchmark/benchmark.h>

#include <algorithm>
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
            seconds_[name].push_back(run.real_accumulated_time /
                                     static_cast<double>(run.iterations));
        }
    }

protected:
    // Seconds per iteration of the named benchmark; 0 when it did not run.
    double seconds(const std::string& name) const {
        auto found = seconds_.find(name);
        if (found == seconds_.end()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }
    // How many repetitions of the named benchmark ran.
    std::size_t repetitions(const std::string& name) const {
        auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second.size();
    }
    static double rate(std::size_t bytes, double seconds) {
        return seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0;
    }
    static double ratio(double ours, double theirs) { return theirs > 0 ? ours / theirs : 0; }

private:
    std::map<std::string, std::vector<double>> seconds_;
};
