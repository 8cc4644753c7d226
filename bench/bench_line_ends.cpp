// ReplaceEOL on the corpus that bench/make-corpus builds: LF made CR LF on plain.sjis, and CR LF
// made LF on the same text with CR LF line ends, over the whole text in one call and in pieces
// of 64 KB as qvtext's filter hands it. Beside it, what a program would do that knows nothing
// of Shift-JIS: memchr from one LF to the next, appending CR LF for each, and std::erase of
// every CR, which give the same bytes on this text (no line end byte follows a first byte in
// it), checked before timing. Ends with a table of throughputs and ratios.
//
//   bench_line_ends [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "QV_Lib/Utils/QV_Utils.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = 64 * 1024;

struct Direction {
    const char* name;
    const char* eol;
    // The input: the corpus as it is, or with CR LF line ends.
    bool crlfInput;
    std::string (*plain)(const std::string&);
};

std::string lfToCrlfByMemchr(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    const char* at = text.data();
    const char* end = at + text.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        const char* lf = static_cast<const char*>(found);
        out.append(at, lf).append("\r\n");
        at = lf + 1;
    }
    out.append(at, end);
    return out;
}

std::string crsErased(const std::string& text) {
    std::string out = text;
    std::erase(out, '\r');
    return out;
}

const Direction kDirections[] = {
    {"LF to CR LF", "\r\n", false, lfToCrlfByMemchr},
    {"CR LF to LF", "\n", true, crsErased},
};

std::string inputOf(const std::string& corpus, const Direction& direction) {
    return direction.crlfInput ? lfToCrlfByMemchr(corpus) : corpus;
}

void processed(benchmark::State& state, const std::string& input) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

// Each run converts a fresh copy, made before the clock starts.
void runWhole(benchmark::State& state, const std::string& input, const Direction& direction) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = input;
        state.ResumeTiming();
        ReplaceEOL(text, direction.eol);
        benchmark::DoNotOptimize(text.data());
    }
    processed(state, input);
}

// Pieces cut at LF, as qvtext's reader cuts its chunks at whole lines.
void runPieces(benchmark::State& state, const std::string& input, const Direction& direction) {
    std::string piece;
    for (auto _ : state) {
        for (std::size_t from = 0; from < input.size();) {
            const std::size_t lf = input.find('\n', std::min(input.size(), from + kPiece));
            const std::size_t end = lf == std::string::npos ? input.size() : lf + 1;
            piece.assign(input, from, end - from);
            ReplaceEOL(piece, direction.eol);
            benchmark::DoNotOptimize(piece.data());
            from = end;
        }
    }
    processed(state, input);
}

void runPlain(benchmark::State& state, const std::string& input, const Direction& direction) {
    for (auto _ : state) {
        std::string out = direction.plain(input);
        benchmark::DoNotOptimize(out.data());
    }
    processed(state, input);
}

class RatioReporter : public TimingReporter {
public:
    explicit RatioReporter(std::map<std::string, std::size_t> sizes) : sizes_(std::move(sizes)) {}

    void Finalize() override {
        std::printf("\n%-14s %12s %12s %12s %14s %14s\n", "direction", "whole", "pieces",
                    "plain loop", "whole/plain", "pieces/plain");
        for (const Direction& direction : kDirections) {
            const std::string row = direction.name;
            const std::size_t size = sizes_[row];
            const double whole = seconds(row + "/ReplaceEOL");
            const double pieces = seconds(row + "/ReplaceEOL in pieces");
            const double plain = seconds(row + "/plain loop");
            std::printf("%-14s %7.0f MB/s %7.0f MB/s %7.0f MB/s %13.2fx %13.2fx\n", row.c_str(),
                        rate(size, whole), rate(size, pieces), rate(size, plain),
                        ratio(whole, plain), ratio(pieces, plain));
        }
        std::printf(
            "(MB/s of input; a ratio is ReplaceEOL's time over the plain loop's, so below 1 is "
            "faster)\n");
    }

private:
    std::map<std::string, std::size_t> sizes_;
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = corpusFolder(argc, argv);
    std::ifstream in(folder / "plain.sjis", std::ios::binary);
    if (!in) {
        std::fprintf(stderr,
                     "bench_line_ends: no corpus in %s (plain.sjis).\n"
                     "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
                     "QV_BENCH_CORPUS.\n",
                     folder.c_str());
        return 2;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string corpus = bytes.str();
    static std::map<std::string, std::string> inputs;
    std::map<std::string, std::size_t> sizes;
    for (const Direction& direction : kDirections) {
        const std::string& input = inputs[direction.name] = inputOf(corpus, direction);
        sizes[direction.name] = input.size();
        std::string converted = input;
        ReplaceEOL(converted, direction.eol);
        if (converted != direction.plain(input)) {
            std::fprintf(stderr, "bench_line_ends: %s: ReplaceEOL and the plain loop differ\n",
                         direction.name);
            return 1;
        }
        using Run = void (*)(benchmark::State&, const std::string&, const Direction&);
        const std::pair<const char*, Run> runs[] = {
            {"ReplaceEOL", runWhole},
            {"ReplaceEOL in pieces", runPieces},
            {"plain loop", runPlain},
        };
        for (const auto& [contender, run] : runs) {
            const std::string name = std::string(direction.name) + "/" + contender;
            benchmark::RegisterBenchmark(name.c_str(), run, std::cref(input), direction)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
