// The text engine on 1 MB and 10 MB of the corpus's plain text (its line feeds made returns),
// in a 640 x 480 view, wrapping and not: a keystroke in the middle of the text (WEKey: the
// insertion, the layout of the lines it touches and the redrawing of the visible ones among
// them) against the same keystroke followed by laying the whole text out again and redrawing
// the view, as an engine without incremental layout would; and setting the whole text into a
// new engine. Ends with a table of median keystroke times and the setting rate.
//
//   bench_text_engine [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/WASTE/WASTE.h"
#include "bench/BenchCorpus.h"

namespace {

namespace fs = std::filesystem;

constexpr short kWidth = 640;
constexpr short kHeight = 480;
constexpr SInt16 kBackspace = 0x08;

std::map<std::string, std::string>& texts() {
    static std::map<std::string, std::string> made;
    return made;
}

// The corpus repeated to `bytes`, cut after a line end.
std::string sized(const std::string& corpus, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += corpus;
    std::size_t cut = bytes;
    while (cut < text.size() && text[cut - 1] != '\r') ++cut;
    text.resize(cut);
    return text;
}

bool loadTexts(const fs::path& folder) {
    std::ifstream in(folder / "plain.sjis", std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    read << in.rdbuf();
    std::string corpus = read.str();
    std::replace(corpus.begin(), corpus.end(), '\n', '\r');
    texts()["1MB"] = sized(corpus, 1 << 20);
    texts()["10MB"] = sized(corpus, 10 << 20);
    return true;
}

// An offscreen world in 12-point Osaka, current while it lives, with an engine over it.
class Editor {
public:
    Editor(bool wrap, const std::string& text) {
        const Rect bounds{0, 0, kHeight, kWidth};
        NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0);
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        TextFont(kFontIDOsaka);
        TextSize(12);
        const LongRect view{.top = 4, .left = 4, .bottom = kHeight - 4, .right = kWidth - 4};
        LongRect dest = view;
        if (!wrap) dest.right = 32767;
        WENew(&dest, &view, weDoAutoScroll | weDoUndo | weDoMultipleUndo, &we_);
        WEInsert(text.data(), static_cast<long>(text.size()), nullptr, nullptr, we_);
        WEClearUndo(we_);
    }
    ~Editor() {
        WEDispose(we_);
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    WEReference we() const { return we_; }

private:
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
    WEReference we_ = nullptr;
};

// Seconds by row: the median keystroke, or the time to set the text.
std::map<std::string, double>& figures() {
    static std::map<std::string, double> made;
    return made;
}

enum class Layout { Incremental, Whole };

// Typing and deleting a character in turn, so the text stays as it was; each keystroke is
// timed alone and the median kept.
void keystroke(benchmark::State& state, const std::string& row, const std::string& name, bool wrap,
               Layout layout) {
    Editor editor(wrap, texts()[name]);
    WEReference we = editor.we();
    const long middle = WEGetTextLength(we) / 2;
    WESetSelection(middle, middle, we);
    WEUpdate(nullptr, we);
    std::vector<double> times;
    bool typing = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WEKey(typing ? 'a' : kBackspace, 0, we);
        if (layout == Layout::Whole) {
            // Installing the standard line breaking again tells the engine its lines may be
            // stale, so WECalText lays out every line.
            WELineBreakUPP standard = nullptr;
            WESetInfo(weLineBreakHook, &standard, we);
            WECalText(we);
            WEUpdate(nullptr, we);
        }
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        typing = !typing;
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = median * 1e3;
    figures()[row] = median;
}

void setText(benchmark::State& state, const std::string& row, const std::string& name, bool wrap) {
    const std::string& text = texts()[name];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Editor editor(wrap, text);
        benchmark::DoNotOptimize(WECountLines(editor.we()));
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures()[row] = elapsed / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

class EngineReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        std::printf("\n%-6s %-8s %16s %16s %10s %14s\n", "text", "lines", "keystroke",
                    "with whole layout", "ratio", "set text");
        for (const char* name : {"1MB", "10MB"}) {
            for (const char* lines : {"wrap", "nowrap"}) {
                const std::string row = std::string(name) + "/" + lines;
                const double ours = figures()["keystroke/" + row];
                const double whole = figures()["keystroke-whole-layout/" + row];
                const double set = figures()["set-text/" + row];
                std::printf("%-6s %-8s %13.3f ms %13.3f ms %9.0fx %9.2f MB/s\n", name, lines,
                            ours * 1e3, whole * 1e3, ours > 0 ? whole / ours : 0,
                            set > 0 ? static_cast<double>(texts()[name].size()) / 1e6 / set : 0);
            }
        }
        std::printf(
            "(median of the keystrokes; the whole layout lays every line out again and redraws "
            "the view after each keystroke; set text is WEInsert into a new engine, laying out "
            "every line)\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = corpusFolder(argc, argv);
    if (!loadTexts(folder)) {
        std::fprintf(stderr,
                     "bench_text_engine: no corpus in %s (plain.sjis).\n"
                     "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
                     "QV_BENCH_CORPUS.\n",
                     folder.c_str());
        return 2;
    }
    for (const char* name : {"1MB", "10MB"}) {
        for (const bool wrap : {true, false}) {
            const std::string row = std::string(name) + (wrap ? "/wrap" : "/nowrap");
            benchmark::RegisterBenchmark(("keystroke/" + row).c_str(), keystroke,
                                         "keystroke/" + row, name, wrap, Layout::Incremental)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(400);
            // A whole layout of a wrapped text takes seconds at 10 MB.
            benchmark::RegisterBenchmark(("keystroke-whole-layout/" + row).c_str(), keystroke,
                                         "keystroke-whole-layout/" + row, name, wrap, Layout::Whole)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(wrap ? 3 : 20);
            benchmark::RegisterBenchmark(("set-text/" + row).c_str(), setText, "set-text/" + row,
                                         name, wrap)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(wrap ? 1 : 5);
        }
    }
    benchmark::Initialize(&argc, argv);
    EngineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
