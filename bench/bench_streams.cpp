// The framework's streams against stdio and iostreams on the same data: typed 1- and 4-byte
// writes and reads and line reading through QV_DiskFile, which reaches the file through the
// platform's fork calls, and a memory file grown a byte at a time. Ends with a table of
// throughputs and ratios.
//
//   bench_streams [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QV_Lib/Files/QV_DiskFile.h"
#include "QV_Lib/Files/QV_MemFile.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "bench/BenchCorpus.h"

namespace {

constexpr int kValues = 1 << 24;  // typed operations per run

// The path of a file by its POSIX path; its folder must exist.
QV_Path pathOf(const std::string& file) {
    std::filesystem::path where(file);
    FSRef folder;
    std::string parent = where.parent_path().string();
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(parent.c_str()), &folder, nullptr) != noErr)
        ThrowError(-2004, nullptr, "bench_streams", __LINE__);
    QV_Path path;
    path.SetFSRef(folder);
    path.ChangeDirectory();
    path.SetFileName(where.filename().c_str());
    return path;
}

// A disk file open on `file`, closed with its scope.
class OpenDiskFile : public QV_DiskFile {
public:
    OpenDiskFile(const std::string& file, int mode) {
        if (mode == kModeRead)
            OpenForRead(pathOf(file));
        else
            OpenForWrite(pathOf(file), 'QVTX', 'BNCH');
    }
};

std::string scratchPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

const std::string& valuesFile() {
    static const std::string path = [] {
        std::string file = scratchPath("bench_streams.values");
        std::ofstream out(file, std::ios::binary);
        for (std::uint32_t i = 0; i < kValues; ++i) {
            std::uint32_t value = i * 2654435761u;
            out.write(reinterpret_cast<const char*>(&value), 4);
        }
        return file;
    }();
    return path;
}

void processed(benchmark::State& state, std::int64_t bytes) {
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Typed writes: kValues values of `width` bytes into a new file, closed at the end.
template <int width>
void writeQV(benchmark::State& state) {
    const std::string path = scratchPath("bench_streams.out");
    for (auto _ : state) {
        OpenDiskFile file(path, QV_File::kModeWrite);
        for (int i = 0; i < kValues; ++i) {
            if constexpr (width == 1) file.WriteChar(static_cast<char>(i));
            if constexpr (width == 4) file.WriteInteger(i);
        }
    }
    processed(state, std::int64_t{kValues} * width);
}

template <int width>
void writeStdio(benchmark::State& state) {
    const std::string path = scratchPath("bench_streams.out");
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        for (int i = 0; i < kValues; ++i) {
            if constexpr (width == 1) {
                char value = static_cast<char>(i);
                std::fwrite(&value, 1, 1, file);
            }
            if constexpr (width == 4) std::fwrite(&i, 4, 1, file);
        }
        std::fclose(file);
    }
    processed(state, std::int64_t{kValues} * width);
}

template <int width>
void writeIostreams(benchmark::State& state) {
    const std::string path = scratchPath("bench_streams.out");
    for (auto _ : state) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kValues; ++i) {
            if constexpr (width == 1) file.put(static_cast<char>(i));
            if constexpr (width == 4) file.write(reinterpret_cast<const char*>(&i), 4);
        }
    }
    processed(state, std::int64_t{kValues} * width);
}

// Typed reads: kValues values of `width` bytes from the values file, summed.
template <int width>
std::uint64_t readQV() {
    OpenDiskFile file(valuesFile(), QV_File::kModeRead);
    std::uint64_t sum = 0;
    for (int i = 0; i < kValues; ++i) {
        if constexpr (width == 1) sum += file.ReadUChar();
        if constexpr (width == 4) sum += file.ReadUInteger();
    }
    return sum;
}

template <int width>
std::uint64_t readStdio() {
    std::FILE* file = std::fopen(valuesFile().c_str(), "rb");
    std::uint64_t sum = 0;
    for (int i = 0; i < kValues; ++i) {
        if constexpr (width == 1) {
            unsigned char value;
            if (std::fread(&value, 1, 1, file) == 1) sum += value;
        }
        if constexpr (width == 4) {
            std::uint32_t value;
            if (std::fread(&value, 4, 1, file) == 1) sum += value;
        }
    }
    std::fclose(file);
    return sum;
}

template <int width>
std::uint64_t readIostreams() {
    std::ifstream file(valuesFile(), std::ios::binary);
    std::uint64_t sum = 0;
    for (int i = 0; i < kValues; ++i) {
        if constexpr (width == 1) {
            unsigned char value;
            if (file.read(reinterpret_cast<char*>(&value), 1)) sum += value;
        }
        if constexpr (width == 4) {
            std::uint32_t value;
            if (file.read(reinterpret_cast<char*>(&value), 4)) sum += value;
        }
    }
    return sum;
}

template <std::uint64_t (*read)(), int width>
void timedRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read());
    processed(state, std::int64_t{kValues} * width);
}

// Lines: their count and their bytes without the line ends, so the readers can be compared.
struct LineTotals {
    std::int64_t lines = 0;
    std::int64_t bytes = 0;
    bool operator==(const LineTotals&) const = default;
};

LineTotals linesQV(const std::string& path) {
    OpenDiskFile file(path, QV_File::kModeRead);
    LineTotals totals;
    std::string line;
    for (int length; (length = file.ReadLine(line)) >= 0;) {
        ++totals.lines;
        totals.bytes += length;
    }
    return totals;
}

LineTotals linesStdio(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    LineTotals totals;
    char* line = nullptr;
    std::size_t room = 0;
    for (ssize_t length; (length = ::getline(&line, &room, file)) >= 0;) {
        ++totals.lines;
        totals.bytes += length - (length > 0 && line[length - 1] == '\n');
    }
    std::free(line);
    std::fclose(file);
    return totals;
}

LineTotals linesIostreams(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    LineTotals totals;
    std::string line;
    while (std::getline(file, line)) {
        ++totals.lines;
        totals.bytes += static_cast<std::int64_t>(line.size());
    }
    return totals;
}

void timedLines(benchmark::State& state, LineTotals (*read)(const std::string&),
                const std::string& path) {
    for (auto _ : state) benchmark::DoNotOptimize(read(path));
    processed(state, static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Growth: `size` bytes written one at a time into memory.
void growQV(benchmark::State& state, std::int64_t size) {
    for (auto _ : state) {
        QV_MemFile file;
        for (std::int64_t i = 0; i < size; ++i) file.WriteChar(static_cast<char>(i));
        benchmark::DoNotOptimize(file.GetBuffer());
    }
    processed(state, size);
}

void growStdio(benchmark::State& state, std::int64_t size) {
    for (auto _ : state) {
        char* block = nullptr;
        std::size_t length = 0;
        std::FILE* file = ::open_memstream(&block, &length);
        for (std::int64_t i = 0; i < size; ++i) {
            char value = static_cast<char>(i);
            std::fwrite(&value, 1, 1, file);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    processed(state, size);
}

void growIostreams(benchmark::State& state, std::int64_t size) {
    for (auto _ : state) {
        std::ostringstream stream;
        for (std::int64_t i = 0; i < size; ++i) stream.put(static_cast<char>(i));
        benchmark::DoNotOptimize(stream.tellp());
    }
    processed(state, size);
}

constexpr std::int64_t kGrowthSizes[] = {1 << 20, 10 << 20, 100 << 20};

std::string corpusFile(int& argc, char** argv) {
    return (corpusFolder(argc, argv) / "plain.sjis").string();
}

// Prints the usual table, then throughput per contender and the framework's time over each.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A row of the table: its framework benchmark against the stdio and iostreams ones.
    struct Row {
        std::string label;
        std::string framework;
        std::string others;  // stem of the stdio and iostreams benchmarks
    };
    static Row row(const std::string& label) { return {label, label + "/framework", label}; }

    explicit RatioReporter(std::vector<Row> rows) : rows_(std::move(rows)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Measure& measure = measures_[run.run_name.str()];
            measure.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            measure.bytesPerSecond = run.counters.count("bytes_per_second")
                                         ? static_cast<double>(run.counters.at("bytes_per_second"))
                                         : 0;
        }
    }

    void Finalize() override {
        std::printf("\n%-22s %12s %12s %12s %12s %14s\n", "operation", "framework", "stdio",
                    "iostreams", "fw/stdio", "fw/iostreams");
        for (const Row& row : rows_) {
            const Measure ours = measure(row.framework);
            const Measure stdio = measure(row.others + "/stdio");
            const Measure streams = measure(row.others + "/iostreams");
            std::printf("%-22s %7.0f MB/s %7.0f MB/s %7.0f MB/s %11.2fx %13.2fx\n",
                        row.label.c_str(), ours.bytesPerSecond / 1e6, stdio.bytesPerSecond / 1e6,
                        streams.bytesPerSecond / 1e6, ratio(ours, stdio), ratio(ours, streams));
        }
        std::printf("(a ratio is the framework's time over the other's; below 1 is faster)\n");
    }

private:
    struct Measure {
        double seconds = 0;
        double bytesPerSecond = 0;
    };
    Measure measure(const std::string& name) const {
        auto found = measures_.find(name);
        return found == measures_.end() ? Measure{} : found->second;
    }
    static double ratio(const Measure& ours, const Measure& other) {
        return other.seconds > 0 ? ours.seconds / other.seconds : 0;
    }
    std::vector<Row> rows_;
    std::map<std::string, Measure> measures_;
};

}  // namespace

int main(int argc, char** argv) {
    static const std::string corpus = corpusFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The contenders must read the same values and lines, or the comparison means nothing.
    if (readQV<4>() != readStdio<4>() || readQV<4>() != readIostreams<4>() ||
        readQV<1>() != readStdio<1>() || readQV<1>() != readIostreams<1>()) {
        std::fprintf(stderr, "bench_streams: the typed reads disagree\n");
        return 1;
    }
    using Row = RatioReporter::Row;
    std::vector<Row> rows;
    for (const char* label : {"write/1 byte", "write/4 bytes", "read/1 byte", "read/4 bytes"})
        rows.push_back(RatioReporter::row(label));
    auto unit = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    unit(benchmark::RegisterBenchmark("write/1 byte/framework", writeQV<1>));
    unit(benchmark::RegisterBenchmark("write/1 byte/stdio", writeStdio<1>));
    unit(benchmark::RegisterBenchmark("write/1 byte/iostreams", writeIostreams<1>));
    unit(benchmark::RegisterBenchmark("write/4 bytes/framework", writeQV<4>));
    unit(benchmark::RegisterBenchmark("write/4 bytes/stdio", writeStdio<4>));
    unit(benchmark::RegisterBenchmark("write/4 bytes/iostreams", writeIostreams<4>));
    unit(benchmark::RegisterBenchmark("read/1 byte/framework", timedRead<readQV<1>, 1>));
    unit(benchmark::RegisterBenchmark("read/1 byte/stdio", timedRead<readStdio<1>, 1>));
    unit(benchmark::RegisterBenchmark("read/1 byte/iostreams", timedRead<readIostreams<1>, 1>));
    unit(benchmark::RegisterBenchmark("read/4 bytes/framework", timedRead<readQV<4>, 4>));
    unit(benchmark::RegisterBenchmark("read/4 bytes/stdio", timedRead<readStdio<4>, 4>));
    unit(benchmark::RegisterBenchmark("read/4 bytes/iostreams", timedRead<readIostreams<4>, 4>));

    if (!std::filesystem::exists(corpus)) {
        std::fprintf(stderr,
                     "bench_streams: no %s; line reading is left out. Build the corpus with "
                     "bench/make-corpus, or name its folder with --corpus=DIR.\n",
                     corpus.c_str());
    } else if (linesQV(corpus) != linesStdio(corpus) || linesQV(corpus) != linesIostreams(corpus)) {
        std::fprintf(stderr, "bench_streams: the line readers disagree on %s\n", corpus.c_str());
        return 1;
    } else {
        rows.push_back(RatioReporter::row("lines"));
        unit(benchmark::RegisterBenchmark("lines/framework", timedLines, linesQV, corpus));
        unit(benchmark::RegisterBenchmark("lines/stdio", timedLines, linesStdio, corpus));
        unit(benchmark::RegisterBenchmark("lines/iostreams", timedLines, linesIostreams, corpus));
    }

    for (std::int64_t size : kGrowthSizes) {
        const std::string row = "grow/" + std::to_string(size >> 20) + " MB";
        rows.push_back(RatioReporter::row(row));
        unit(benchmark::RegisterBenchmark((row + "/framework").c_str(), growQV, size));
        unit(benchmark::RegisterBenchmark((row + "/stdio").c_str(), growStdio, size));
        unit(benchmark::RegisterBenchmark((row + "/iostreams").c_str(), growIostreams, size));
    }

    RatioReporter reporter(rows);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(scratchPath("bench_streams.out"));
    std::filesystem::remove(valuesFile());
    return 0;
}
