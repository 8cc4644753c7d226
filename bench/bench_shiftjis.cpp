// Shift-JIS text decoded into platform strings (CFStringCreateWithBytes) and written out
// as UTF-8 (CFStringGetBytes), against ICU's converters called directly and glibc's iconv,
// on the corpus that bench/make-corpus builds. Ends with a table of throughputs and ratios.
//
//   bench_decode [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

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

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

namespace {

const char* const kVariants[] = {"plain", "pictograms", "halfwidth"};

struct Corpus {
    std::string variant;
    std::string bytes;
};

std::vector<Corpus> loadCorpus(const std::filesystem::path& folder) {
    std::vector<Corpus> corpus;
    for (const char* variant : kVariants) {
        std::ifstream file(folder / (std::string(variant) + ".sjis"), std::ios::binary);
        if (!file) continue;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        corpus.push_back({variant, bytes.str()});
    }
    return corpus;
}

template <class T>
std::unique_ptr<T[]> uninitialized(std::size_t count) {
    return std::unique_ptr<T[]>(new T[count]);
}

// ICU's converters, opened once as a careful caller would.
struct IcuDirect {
    UConverter* shiftJis;
    UConverter* utf8;

    IcuDirect() {
        UErrorCode status = U_ZERO_ERROR;
        shiftJis = ucnv_open("windows-31j", &status);
        utf8 = ucnv_open("UTF-8", &status);
        ucnv_setToUCallBack(shiftJis, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    ~IcuDirect() {
        ucnv_close(shiftJis);
        ucnv_close(utf8);
    }
    // Units decoded, or -1.
    int32_t decode(const std::string& bytes, UChar* out) const {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t units =
            ucnv_toUChars(shiftJis, out, static_cast<int32_t>(bytes.size()), bytes.data(),
                          static_cast<int32_t>(bytes.size()), &status);
        return U_SUCCESS(status) ? units : -1;
    }
};

// glibc's iconv, one descriptor per direction, opened once.
struct IconvDirect {
    iconv_t toUtf16 = iconv_open("UTF-16LE", "CP932");
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-16LE");

    ~IconvDirect() {
        iconv_close(toUtf16);
        iconv_close(toUtf8);
    }
    // Bytes written, or -1.
    static long convert(iconv_t descriptor, const char* in, std::size_t size, char* out,
                        std::size_t capacity) {
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        char* source = const_cast<char*>(in);
        char* target = out;
        std::size_t left = capacity;
        if (iconv(descriptor, &source, &size, &target, &left) == static_cast<std::size_t>(-1)) {
            return -1;
        }
        return static_cast<long>(target - out);
    }
};

const IcuDirect& icu() {
    static IcuDirect direct;
    return direct;
}
IconvDirect& glibc() {
    static IconvDirect direct;
    return direct;
}

void processed(benchmark::State& state, const Corpus& corpus) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(corpus.bytes.size()));
}

CFStringRef platformDecode(const Corpus& corpus) {
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(corpus.bytes.data()),
                                   static_cast<CFIndex>(corpus.bytes.size()),
                                   kCFStringEncodingShiftJIS, false);
}

void decodePlatform(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        CFStringRef str = platformDecode(corpus);
        if (!str) return state.SkipWithError("the corpus did not decode");
        benchmark::DoNotOptimize(str);
        CFRelease(str);
    }
    processed(state, corpus);
}

void roundTripPlatform(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        CFStringRef str = platformDecode(corpus);
        if (!str) return state.SkipWithError("the corpus did not decode");
        const CFIndex length = CFStringGetLength(str);
        const CFIndex capacity = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8);
        auto out = uninitialized<UInt8>(static_cast<std::size_t>(capacity));
        CFIndex used = 0;
        const CFIndex converted =
            CFStringGetBytes(str, CFRangeMake(0, length), kCFStringEncodingUTF8, 0, false,
                             out.get(), capacity, &used);
        CFRelease(str);
        if (converted != length) return state.SkipWithError("UTF-8 conversion stopped early");
        benchmark::DoNotOptimize(out.get());
    }
    processed(state, corpus);
}

void decodeIcu(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        auto out = uninitialized<UChar>(corpus.bytes.size());
        if (icu().decode(corpus.bytes, out.get()) < 0)
            return state.SkipWithError("ICU refused the corpus");
        benchmark::DoNotOptimize(out.get());
    }
    processed(state, corpus);
}

void roundTripIcu(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        auto units = uninitialized<UChar>(corpus.bytes.size());
        const int32_t count = icu().decode(corpus.bytes, units.get());
        if (count < 0) return state.SkipWithError("ICU refused the corpus");
        const auto capacity = static_cast<std::size_t>(count) * 3;
        auto out = uninitialized<char>(capacity);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUChars(icu().utf8, out.get(), static_cast<int32_t>(capacity), units.get(), count,
                        &status);
        if (U_FAILURE(status)) return state.SkipWithError("ICU's UTF-8 conversion failed");
        benchmark::DoNotOptimize(out.get());
    }
    processed(state, corpus);
}

void decodeIconv(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        const std::size_t capacity = corpus.bytes.size() * 2;
        auto out = uninitialized<char>(capacity);
        if (IconvDirect::convert(glibc().toUtf16, corpus.bytes.data(), corpus.bytes.size(),
                                 out.get(), capacity) < 0) {
            return state.SkipWithError("iconv refused the corpus");
        }
        benchmark::DoNotOptimize(out.get());
    }
    processed(state, corpus);
}

void roundTripIconv(benchmark::State& state, const Corpus& corpus) {
    for (auto _ : state) {
        const std::size_t capacity = corpus.bytes.size() * 2;
        auto units = uninitialized<char>(capacity);
        const long size = IconvDirect::convert(glibc().toUtf16, corpus.bytes.data(),
                                               corpus.bytes.size(), units.get(), capacity);
        if (size < 0) return state.SkipWithError("iconv refused the corpus");
        const std::size_t outCapacity = static_cast<std::size_t>(size) / 2 * 3;
        auto out = uninitialized<char>(outCapacity);
        if (IconvDirect::convert(glibc().toUtf8, units.get(), static_cast<std::size_t>(size),
                                 out.get(), outCapacity) < 0) {
            return state.SkipWithError("iconv's UTF-8 conversion failed");
        }
        benchmark::DoNotOptimize(out.get());
    }
    processed(state, corpus);
}

// The platform's text must be ICU's, or the comparison means nothing.
bool sameTextAsIcu(const Corpus& corpus) {
    CFStringRef str = platformDecode(corpus);
    if (!str) return false;
    auto units = uninitialized<UChar>(corpus.bytes.size());
    const int32_t count = icu().decode(corpus.bytes, units.get());
    // ICU's code page 932 table swaps 0x1A, 0x1C and 0x7F; the platform keeps them, as
    // Windows and iconv do. Apart from those three the texts must be the same.
    for (int32_t i = 0; i < count; ++i) {
        UChar& unit = units.get()[i];
        unit = unit == 0x1C ? 0x1A : unit == 0x7F ? 0x1C : unit == 0x1A ? 0x7F : unit;
    }
    const bool same = count == CFStringGetLength(str) &&
                      std::memcmp(units.get(), CFStringGetCharactersPtr(str),
                                  static_cast<std::size_t>(count) * sizeof(UChar)) == 0;
    CFRelease(str);
    return same;
}

// Prints the usual table, then throughput per tool and the platform's time over each.
class RatioReporter : public TimingReporter {
public:
    explicit RatioReporter(std::map<std::string, std::size_t> sizes) : sizes_(std::move(sizes)) {}

    void Finalize() override {
        std::printf("\n%-24s %12s %12s %12s %14s %14s\n", "operation/variant", "platform", "ICU",
                    "iconv", "platform/ICU", "platform/iconv");
        for (const char* operation : {"decode", "roundtrip"}) {
            for (const auto& [variant, size] : sizes_) {
                const std::string stem = std::string(operation) + "/" + variant + "/";
                const double platform = seconds(stem + "platform");
                const double icu = seconds(stem + "ICU");
                const double iconv = seconds(stem + "iconv");
                std::printf("%-24s %7.0f MB/s %7.0f MB/s %7.0f MB/s %13.2fx %13.2fx\n",
                            (std::string(operation) + "/" + variant).c_str(), rate(size, platform),
                            rate(size, icu), rate(size, iconv), platform / icu, platform / iconv);
            }
        }
        std::printf("(MB/s of Shift-JIS input; a ratio is the platform's time over the other's)\n");
    }

private:
    std::map<std::string, std::size_t> sizes_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = corpusFolder(argc, argv);
    static const std::vector<Corpus> corpus = loadCorpus(folder);
    if (corpus.empty()) {
        std::fprintf(
            stderr,
            "bench_decode: no corpus in %s (plain.sjis, pictograms.sjis, halfwidth.sjis).\n"
            "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
            "QV_BENCH_CORPUS.\n",
            folder.c_str());
        return 2;
    }
    std::map<std::string, std::size_t> sizes;
    for (const Corpus& text : corpus) {
        if (!sameTextAsIcu(text)) {
            std::fprintf(stderr, "bench_decode: %s decodes differently from ICU\n",
                         text.variant.c_str());
            return 1;
        }
        sizes[text.variant] = text.bytes.size();
        using Run = void (*)(benchmark::State&, const Corpus&);
        const std::pair<const char*, Run> runs[] = {
            {"decode/%s/platform", decodePlatform}, {"decode/%s/ICU", decodeIcu},
            {"decode/%s/iconv", decodeIconv},       {"roundtrip/%s/platform", roundTripPlatform},
            {"roundtrip/%s/ICU", roundTripIcu},     {"roundtrip/%s/iconv", roundTripIconv},
        };
        for (const auto& [pattern, run] : runs) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, text.variant.c_str());
            benchmark::RegisterBenchmark(name, run, text)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
