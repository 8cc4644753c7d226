// Japanese width conversion on the corpus that bench/make-corpus builds: ZenkakuToHankaku,
// HankakuToZenkaku and HankakuToHiragana against ICU's Fullwidth-Halfwidth and Halfwidth-Fullwidth
// transliterators on the decoded text, and against nkf's width options run on the same file. Ends
// with a table of throughputs and ratios.
//
//   bench_width [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
//
// nkf runs as a process (Shift-JIS in and out, output discarded), so its figures include
// starting it, a few milliseconds against a conversion of about a second. Its width options
// cover part of each direction: -Z4 narrows full-width Roman and katakana but no hiragana, and
// -X widens half-width kana only (it has no widening of Roman). bench/qvtext-compare holds
// qvtext and nkf to the same output on input where they do the same work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QV_Lib/Strings/QV_Zenkaku.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kVariants[] = {"plain", "halfwidth"};

struct Corpus {
    std::string variant;
    fs::path file;
    std::string bytes;
    // The decoded text, each line with its line feed.
    std::vector<icu::UnicodeString> lines;
};

struct Direction {
    const char* name;
    int (*library)(const char*, std::string&, int, long*, long*);
    const char* icuRule;
    std::vector<const char*> nkfOptions;
};

// nkf reads and writes code page 932 and decodes no MIME, as the library; -x keeps half-width
// kana when narrowing, where -Z4 narrows full-width Roman and katakana (not hiragana).
const Direction kDirections[] = {
    {"narrow",
     ZenkakuToHankaku,
     "Fullwidth-Halfwidth",
     {"-x", "-m0", "--ic=CP932", "--oc=CP932", "-Z4"}},
    {"widen",
     HankakuToZenkaku,
     "Halfwidth-Fullwidth",
     {"-x", "-m0", "--ic=CP932", "--oc=CP932", "-X"}},
    {"hiragana",
     HankakuToHiragana,
     "Halfwidth-Fullwidth; Katakana-Hiragana",
     {"-x", "-m0", "--ic=CP932", "--oc=CP932", "-X", "--hiragana"}},
};

std::vector<icu::UnicodeString> linesOf(const icu::UnicodeString& text) {
    std::vector<icu::UnicodeString> lines;
    for (int32_t start = 0; start < text.length();) {
        int32_t end = text.indexOf(u'\n', start);
        end = end < 0 ? text.length() : end + 1;
        lines.emplace_back(text, start, end - start);
        start = end;
    }
    return lines;
}

std::vector<Corpus> loadCorpus(const fs::path& folder) {
    std::vector<Corpus> corpus;
    for (const char* variant : kVariants) {
        fs::path file = folder / (std::string(variant) + ".sjis");
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Corpus text{variant, file, bytes.str(), {}};
        text.lines = linesOf(icu::UnicodeString(
            text.bytes.data(), static_cast<int32_t>(text.bytes.size()), "windows-31j"));
        corpus.push_back(std::move(text));
    }
    return corpus;
}

void processed(benchmark::State& state, const Corpus& corpus) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(corpus.bytes.size()));
}

void runLibrary(benchmark::State& state, const Corpus& corpus, const Direction& direction) {
    const int length = static_cast<int>(corpus.bytes.size());
    for (auto _ : state) {
        std::string out;
        direction.library(corpus.bytes.c_str(), out, length, nullptr, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    processed(state, corpus);
}

// An editor converts with its selection, so the offsets' walk is timed too.
void runLibraryWithSelection(benchmark::State& state, const Corpus& corpus,
                             const Direction& direction) {
    const int length = static_cast<int>(corpus.bytes.size());
    for (auto _ : state) {
        std::string out;
        long start = length / 2;
        long end = length;
        direction.library(corpus.bytes.c_str(), out, length, &start, &end);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(end);
    }
    processed(state, corpus);
}

// One transliteration call over the whole corpus takes minutes: each replacement moves the
// rest of the text. A careful caller goes line by line, and so does this.
void runIcu(benchmark::State& state, const Corpus& corpus, const Direction& direction) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance(direction.icuRule, UTRANS_FORWARD, status));
    if (U_FAILURE(status)) return state.SkipWithError("ICU has no such transliterator");
    for (auto _ : state) {
        for (const icu::UnicodeString& line : corpus.lines) {
            icu::UnicodeString text = line;
            transliterator->transliterate(text);
            benchmark::DoNotOptimize(text.getBuffer());
        }
    }
    processed(state, corpus);
}

// nkf reading the corpus file, its output discarded; true when it ran and succeeded.
bool nkf(const Direction& direction, const fs::path& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> arguments{const_cast<char*>("nkf")};
    for (const char* option : direction.nkfOptions) arguments.push_back(const_cast<char*>(option));
    arguments.push_back(const_cast<char*>(file.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "nkf", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void runNkf(benchmark::State& state, const Corpus& corpus, const Direction& direction) {
    for (auto _ : state) {
        if (!nkf(direction, corpus.file)) return state.SkipWithError("nkf did not run");
    }
    processed(state, corpus);
}

// Prints the usual table, then throughput per contender and the library's time over each.
class RatioReporter : public TimingReporter {
public:
    explicit RatioReporter(std::map<std::string, std::size_t> sizes) : sizes_(std::move(sizes)) {}

    void Finalize() override {
        std::printf("\n%-20s %12s %12s %12s %12s %12s %12s\n", "operation/variant", "library",
                    "+selection", "ICU", "nkf", "library/ICU", "library/nkf");
        for (const Direction& direction : kDirections) {
            for (const auto& [variant, size] : sizes_) {
                const std::string row = std::string(direction.name) + "/" + variant;
                const double library = seconds(row + "/library");
                const double selection = seconds(row + "/library+selection");
                const double icu = seconds(row + "/ICU");
                const double nkf = seconds(row + "/nkf");
                std::printf("%-20s %7.0f MB/s %7.0f MB/s %7.0f MB/s %7.0f MB/s %11.2fx %11.2fx\n",
                            row.c_str(), rate(size, library), rate(size, selection),
                            rate(size, icu), rate(size, nkf), ratio(library, icu),
                            ratio(library, nkf));
            }
        }
        std::printf(
            "(MB/s of Shift-JIS input; a ratio is the library's time over the other's, so "
            "below 1 is faster)\n");
    }

private:
    std::map<std::string, std::size_t> sizes_;
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = corpusFolder(argc, argv);
    static const std::vector<Corpus> corpus = loadCorpus(folder);
    if (corpus.empty()) {
        std::fprintf(stderr,
                     "bench_width: no corpus in %s (plain.sjis, halfwidth.sjis).\n"
                     "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
                     "QV_BENCH_CORPUS.\n",
                     folder.c_str());
        return 2;
    }
    std::map<std::string, std::size_t> sizes;
    for (const Corpus& text : corpus) {
        sizes[text.variant] = text.bytes.size();
        for (const Direction& direction : kDirections) {
            using Run = void (*)(benchmark::State&, const Corpus&, const Direction&);
            const std::pair<const char*, Run> runs[] = {
                {"library", runLibrary},
                {"library+selection", runLibraryWithSelection},
                {"ICU", runIcu},
                {"nkf", runNkf},
            };
            for (const auto& [contender, run] : runs) {
                const std::string name =
                    std::string(direction.name) + "/" + text.variant + "/" + contender;
                benchmark::RegisterBenchmark(name.c_str(), run, text, direction)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
