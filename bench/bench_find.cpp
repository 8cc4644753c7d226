// Finding every match of a key in the corpus with the search the text engine and qvtext find
// share: plain, and passing over blanks, punctuation and pictograms, beside glibc's memmem on
// the same text. Before timing, the matches are checked: the plain search must find exactly
// memmem's matches that keep characters whole, the ignoring one exactly those of a brute-force
// search over the text with the ignorable characters taken out. Ends with a table of
// throughputs and ratios.
//
//   bench_find [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/TextServices/TextSearch.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

namespace {

namespace fs = std::filesystem;

struct Key {
    const char* label;
    std::string bytes;
};

const Key kKeys[] = {
    {"パッケージ", "\x83\x70\x83\x62\x83\x50\x81\x5B\x83\x57"},
    {"設定ファイル", "\x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B"},
    {"Debian", "Debian"},
};

const char* const kTexts[] = {"plain", "pictograms"};

std::string gTexts[std::size(kTexts)];

// A key prepared as WEFind prepares it.
class Search {
public:
    Search(const std::string& key, qvplat::PassedOver passedOver)
        : key_(key), map_(qvplat::makeSearchMap(0, smJapanese)) {
        qvplat::makeSkipTable(qvplat::SearchDirection::Forward, key_.data(),
                              static_cast<long>(key_.size()), map_.data(), skip_);
        pattern_ = {.key = key_.data(),
                    .keyLength = static_cast<long>(key_.size()),
                    .map = map_.data(),
                    .skip = skip_,
                    .passedOver = passedOver};
    }

    // The start of every match, leftmost first and not overlapping.
    std::vector<long> all(const std::string& text) const {
        const auto length = static_cast<long>(text.size());
        const qvplat::ShiftJISByteTypes bytes(text.data(), length);
        std::vector<long> starts;
        for (long from = 0; from < length;) {
            long start = -1;
            long end = -1;
            if (!qvplat::searchPass(qvplat::SearchDirection::Forward, text.data() + from,
                                    length - from, pattern_, bytes, &start, &end)) {
                break;
            }
            if (qvplat::keepsCharactersWhole(text.data(), from + start, from + end, bytes)) {
                starts.push_back(from + start);
                from += end;
            } else {
                from += start + 1;
            }
        }
        return starts;
    }

private:
    std::string key_;
    qvplat::SearchMap map_;
    long skip_[256];
    qvplat::SearchPattern pattern_;
};

std::vector<long> memmemAll(const std::string& text, const std::string& key) {
    std::vector<long> starts;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (const void* hit =
               memmem(at, static_cast<std::size_t>(end - at), key.data(), key.size())) {
        starts.push_back(static_cast<const char*>(hit) - text.data());
        at = static_cast<const char*>(hit) + key.size();
    }
    return starts;
}

// Which bytes begin a character, reading the text from its start.
std::vector<bool> characterStarts(const std::string& text) {
    std::vector<bool> starts(text.size() + 1, false);
    for (std::size_t at = 0; at < text.size();) {
        starts[at] = true;
        at += shiftjis::isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()
                  ? 2
                  : 1;
    }
    starts[text.size()] = true;
    return starts;
}

// memmem's matches that begin and end on character boundaries, taken leftmost first.
std::vector<long> wholeCharacterMatches(const std::string& text, const std::string& key) {
    const std::vector<bool> starts = characterStarts(text);
    std::vector<long> found;
    for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos;) {
        if (starts[at] && starts[at + key.size()]) {
            found.push_back(static_cast<long>(at));
            at += key.size();
        } else {
            ++at;
        }
    }
    return found;
}

// A brute-force search over the bytes that are not passed over.
std::vector<long> ignoringMatches(const std::string& text, const std::string& key) {
    std::vector<long> kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool pair = shiftjis::isLeadByte(byte) && at + 1 < text.size();
        const auto code = static_cast<unsigned short>(
            pair ? byte << 8 | static_cast<unsigned char>(text[at + 1]) : 0);
        const bool ignorable = pair ? _IsIgnoreWORD(code) : _IsIgnoreBYTE(byte);
        for (std::size_t i = 0; i < (pair ? 2u : 1u); ++i) {
            if (!ignorable) kept.push_back(static_cast<long>(at + i));
        }
        at += pair ? 2 : 1;
    }
    const std::vector<bool> starts = characterStarts(text);
    std::vector<long> found;
    for (std::size_t first = 0; first + key.size() <= kept.size();) {
        bool same = true;
        for (std::size_t k = 0; k < key.size() && same; ++k)
            same = text[static_cast<std::size_t>(kept[first + k])] == key[k];
        const long start = kept[first];
        const long end = kept[first + key.size() - 1] + 1;
        if (same && starts[static_cast<std::size_t>(start)] &&
            starts[static_cast<std::size_t>(end)]) {
            found.push_back(start);
            first += key.size();
        } else {
            ++first;
        }
    }
    return found;
}

void setBytes(benchmark::State& state, const std::string& text, std::size_t matches) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_memmem(benchmark::State& state, const std::string* text, const std::string* key) {
    std::size_t matches = 0;
    for (auto _ : state) {
        matches = memmemAll(*text, *key).size();
        benchmark::DoNotOptimize(matches);
    }
    setBytes(state, *text, matches);
}

void BM_find(benchmark::State& state, const std::string* text, const Search* search) {
    std::size_t matches = 0;
    for (auto _ : state) {
        matches = search->all(*text).size();
        benchmark::DoNotOptimize(matches);
    }
    setBytes(state, *text, matches);
}

class FindReporter : public TimingReporter {
public:
    void Finalize() override {
        TimingReporter::Finalize();
        std::printf("\nMB/s of Shift-JIS text; a ratio is the search's speed over memmem's:\n\n");
        std::printf(
            "| key/text | memmem | find | find/memmem | find ignoring all | ignoring/memmem |\n");
        std::printf("|---|---|---|---|---|---|\n");
        for (const Key& key : kKeys) {
            for (std::size_t t = 0; t < std::size(kTexts); ++t) {
                const std::string name = std::string(key.label) + "/" + kTexts[t];
                const std::size_t bytes = gTexts[t].size();
                const double memmem = rate(bytes, seconds("memmem/" + name));
                const double plain = rate(bytes, seconds("find/" + name));
                const double ignoring = rate(bytes, seconds("findIgnoring/" + name));
                std::printf("| %s | %.0f | %.0f | %.2fx | %.0f | %.2fx |\n", name.c_str(), memmem,
                            plain, ratio(plain, memmem), ignoring, ratio(ignoring, memmem));
            }
        }
    }
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = corpusFolder(argc, argv);
    for (std::size_t t = 0; t < std::size(kTexts); ++t) {
        const fs::path path = folder / (std::string(kTexts[t]) + ".sjis");
        if (!fs::exists(path)) {
            std::fprintf(stderr, "bench_find: no corpus at %s; build it with bench/make-corpus\n",
                         folder.c_str());
            return 2;
        }
        gTexts[t] = readAll(path);
    }
    std::vector<Search> searches;
    searches.reserve(2 * std::size(kKeys));
    for (const Key& key : kKeys) {
        searches.emplace_back(key.bytes, qvplat::PassedOver{});
        searches.emplace_back(key.bytes, qvplat::PassedOver::all());
    }
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        for (std::size_t t = 0; t < std::size(kTexts); ++t) {
            const std::string& text = gTexts[t];
            const std::string name = std::string(kKeys[k].label) + "/" + kTexts[t];
            const Search& plain = searches[2 * k];
            const Search& ignoring = searches[2 * k + 1];
            if (plain.all(text) != wholeCharacterMatches(text, kKeys[k].bytes) ||
                ignoring.all(text) != ignoringMatches(text, kKeys[k].bytes)) {
                std::fprintf(stderr, "bench_find: %s: the matches are not the expected ones\n",
                             name.c_str());
                return 1;
            }
            benchmark::RegisterBenchmark(("memmem/" + name).c_str(), BM_memmem, &text,
                                         &kKeys[k].bytes);
            benchmark::RegisterBenchmark(("find/" + name).c_str(), BM_find, &text, &plain);
            benchmark::RegisterBenchmark(("findIgnoring/" + name).c_str(), BM_find, &text,
                                         &ignoring);
        }
    }
    benchmark::Initialize(&argc, argv);
    FindReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
