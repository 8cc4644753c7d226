// Drawing and measuring Shift-JIS text with carrier pictograms through a port's pictogram-aware
// bottlenecks (QV_SCPort): 1 MB of the corpus's plain text line by line, as it is and with one
// character in a hundred a pictogram of set 0, beside the same text drawn and measured by the
// platform's standard bottlenecks, the path a port takes without the scope. Ends with a table
// of throughputs and the cost of the pictograms.
//
//   bench_pictograms [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
//
// The glyph sheets come from Resources/SpecialChars.rsrc beside the sources.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/Files/Files.h"
#include "Platform/Files/Resources.h"
#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"
#include "QV_Lib/SpecialChars/QV_SCPort.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTextBytes = 1 << 20;
// Lines longer than this are drawn in pieces, as a view wider than any screen would not be.
constexpr std::size_t kLongestPiece = 2048;
constexpr int kPictogramEvery = 100;  // characters
constexpr unsigned kFirstPictogram = 0xF89F;
constexpr unsigned kPictogramCount = 0xF8FC - 0xF89F + 1;

std::size_t characterLength(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    return shiftjis::isLeadByte(byte) && at + 1 < text.size() ? 2 : 1;
}

// Lines without their line ends, long ones cut at character boundaries.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const char byte = text[at];
        if (byte == '\n' || byte == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            ++at;
            continue;
        }
        const std::size_t length = characterLength(text, at);
        if (line.size() + length > kLongestPiece) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line.append(text, at, length);
        at += length;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string withPictograms(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 50);
    int characters = 0;
    unsigned next = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        out.append(text, at, length);
        at += length;
        if (++characters % kPictogramEvery == kPictogramEvery - 1) {
            const unsigned code = kFirstPictogram + next++ % kPictogramCount;
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
            ++characters;
        }
    }
    return out;
}

struct Text {
    std::size_t bytes = 0;
    std::vector<std::string> lines;
};

std::map<std::string, Text>& texts() {
    static std::map<std::string, Text> made;
    return made;
}

void addText(const std::string& name, const std::string& bytes) {
    texts()[name] = Text{bytes.size(), linesOf(bytes)};
}

bool loadTexts(const fs::path& folder) {
    std::ifstream in(folder / "plain.sjis", std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    read << in.rdbuf();
    std::string plain = read.str();
    std::size_t cut = std::min(plain.size(), kTextBytes);
    while (cut < plain.size() && plain[cut - 1] != '\n') ++cut;
    plain.resize(cut);
    addText("plain", plain);
    addText("pictograms", withPictograms(plain));
    return true;
}

bool openGlyphSheets() {
    const fs::path file = fs::path(__FILE__).parent_path().parent_path() / "Resources" /
                          "SpecialChars.rsrc";
    FSRef ref{};
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr) != noErr) {
        return false;
    }
    ResFileRefNum refNum = -1;
    if (FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &refNum) != noErr) return false;
    UseResFile(refNum);
    return true;
}

// A port with the framework's Japanese font, current while it lives.
class TextPort {
public:
    TextPort() {
        const Rect bounds{0, 0, 40, 4000};
        NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0);
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        short osaka = 0;
        GetFNum(reinterpret_cast<ConstStr255Param>("\005Osaka"), &osaka);
        TextFont(osaka);
        TextSize(12);
    }
    ~TextPort() {
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    bool ready() const { return world_ != nullptr; }

private:
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

enum class Path { Standard, Pictograms };
enum class Work { Draw, Measure };

void run(benchmark::State& state, const Text& text, Path path, Work work) {
    TextPort port;
    if (!port.ready()) {
        state.SkipWithError("no offscreen world");
        return;
    }
    std::optional<QV_SCPort> scope;
    if (path == Path::Pictograms) scope.emplace(nullptr);
    long width = 0;
    for (auto _ : state) {
        for (const std::string& line : text.lines) {
            const auto count = static_cast<short>(line.size());
            if (work == Work::Draw) {
                MoveTo(0, 20);
                DrawText(line.data(), 0, count);
            } else {
                width += TextWidth(line.data(), 0, count);
            }
        }
    }
    benchmark::DoNotOptimize(width);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.bytes));
}

class PictogramReporter : public TimingReporter {
public:
    void Finalize() override {
        std::printf("\n%-9s %-11s %14s %14s %14s %12s\n", "work", "text", "standard",
                    "pictogram path", "path cost", "pictograms");
        for (const char* work : {"draw", "measure"}) {
            const double plainStandard = seconds(std::string(work) + "/plain/standard");
            for (const char* name : {"plain", "pictograms"}) {
                const std::size_t bytes = texts()[name].bytes;
                const std::string row = std::string(work) + "/" + name;
                const double standard = seconds(row + "/standard");
                const double scoped = seconds(row + "/pictogram-path");
                std::printf("%-9s %-11s %9.2f MB/s %9.2f MB/s %13.2fx %11.2fx\n", work, name,
                            rate(bytes, standard), rate(bytes, scoped), ratio(scoped, standard),
                            ratio(scoped, plainStandard));
            }
        }
        std::printf(
            "(MB/s of Shift-JIS text; path cost is the pictogram path's time over the standard "
            "bottleneck's on the same text; pictograms is its time over the plain text's "
            "through the standard bottleneck)\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = corpusFolder(argc, argv);
    if (!loadTexts(folder)) {
        std::fprintf(stderr,
                     "bench_pictograms: no corpus in %s (plain.sjis).\n"
                     "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
                     "QV_BENCH_CORPUS.\n",
                     folder.c_str());
        return 2;
    }
    if (!openGlyphSheets()) {
        std::fprintf(stderr, "bench_pictograms: Resources/SpecialChars.rsrc cannot be opened\n");
        return 2;
    }
    QV_SpecialChars::CreateSpecialChars(0);
    for (const auto& [name, text] : texts()) {
        for (const auto& [work, workName] :
             {std::pair{Work::Draw, "draw"}, std::pair{Work::Measure, "measure"}}) {
            for (const auto& [path, pathName] : {std::pair{Path::Standard, "standard"},
                                                  std::pair{Path::Pictograms, "pictogram-path"}}) {
                const std::string benchmarkName =
                    std::string(workName) + "/" + name + "/" + pathName;
                benchmark::RegisterBenchmark(benchmarkName.c_str(), run, text, path, work)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    PictogramReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    QV_SpecialChars::FreeSpecialChars();
    benchmark::Shutdown();
    return 0;
}
