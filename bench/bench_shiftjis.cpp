// Shift-JIS through platform strings, on the corpus that bench/make-corpus builds: decoded
// into a string (CFStringCreateWithBytes), a string's text written as Shift-JIS
// (CFStringGetBytes), and decoded then written out as UTF-8, against ICU's converters called
// directly and glibc's iconv doing the same work on the same text. Before timing, every
// contender's output is checked against the platform's. Rounds are repeated and interleaved
// at random; the table at the end gives the medians.
//
//   bench_shiftjis [--corpus=DIR] [benchmark flags]   (or QV_BENCH_CORPUS=DIR)
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "bench/BenchCorpus.h"
#include "bench/TimingReporter.h"

namespace {

const char* const kVariants[] = {"plain", "pictograms", "halfwidth"};
const char* const kOperations[] = {"decode", "encode", "roundtrip"};

struct Corpus {
    std::string variant;
    std::string bytes;
    // The platform's string of the bytes: the text that every contender encodes.
    CFStringRef text = nullptr;
    std::u16string_view units() const {
        return {reinterpret_cast<const char16_t*>(CFStringGetCharactersPtr(text)),
                static_cast<std::size_t>(CFStringGetLength(text))};
    }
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

// ICU's code page 932 table swaps 0x1A, 0x1C and 0x7F (as U+001C, U+007F and U+001A); the
// platform keeps them, as Windows and iconv do (and the corpus holds 0x1A). None is ever part
// of a longer character in Shift-JIS or UTF-8, so the swap is undone unit by unit or byte by
// byte before the outputs are compared.
char16_t keptControl(char16_t unit) {
    return unit == 0x1C ? 0x1A : unit == 0x7F ? 0x1C : unit == 0x1A ? 0x7F : unit;
}
char keptControlByte(char byte) {
    return byte == 0x7F ? 0x1A : byte == 0x1A ? 0x1C : byte == 0x1C ? 0x7F : byte;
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
        ucnv_setFromUCallBack(shiftJis, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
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
    // Bytes written, or -1.
    int32_t encode(std::u16string_view text, char* out, std::size_t capacity) const {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t bytes = ucnv_fromUChars(shiftJis, out, static_cast<int32_t>(capacity),
                                              reinterpret_cast<const UChar*>(text.data()),
                                              static_cast<int32_t>(text.size()), &status);
        return U_SUCCESS(status) ? bytes : -1;
    }
};

// glibc's iconv, one descriptor per direction, opened once.
struct IconvDirect {
    iconv_t toUtf16 = iconv_open("UTF-16LE", "CP932");
    iconv_t fromUtf16 = iconv_open("CP932", "UTF-16LE");
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-16LE");

    ~IconvDirect() {
        iconv_close(toUtf16);
        iconv_close(fromUtf16);
        iconv_close(toUtf8);
    }
    // Bytes written, or -1.
    static long convert(iconv_t descriptor, const void* in, std::size_t size, char* out,
                        std::size_t capacity) {
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        char* source = const_cast<char*>(static_cast<const char*>(in));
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

// Times `once`, one conversion of the corpus file into output that it allocates, as every
// contender does; a false from it ends the benchmark with `failure`.
template <class Once>
void timed(benchmark::State& state, const Corpus& corpus, const char* failure, Once once) {
    for (auto _ : state) {
        if (!once()) return state.SkipWithError(failure);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(corpus.bytes.size()));
}

CFStringRef platformDecode(const Corpus& corpus) {
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(corpus.bytes.data()),
                                   static_cast<CFIndex>(corpus.bytes.size()),
                                   kCFStringEncodingShiftJIS, false);
}

// The bytes of `text` in `encoding` into `out`, of the encoding's maximum size; their count, or
// nothing when the text does not convert whole.
std::optional<CFIndex> platformEncode(CFStringRef text, CFStringEncoding encoding,
                                      std::unique_ptr<UInt8[]>& out) {
    const CFIndex length = CFStringGetLength(text);
    const CFIndex capacity = CFStringGetMaximumSizeForEncoding(length, encoding);
    out = uninitialized<UInt8>(static_cast<std::size_t>(capacity));
    CFIndex used = 0;
    const CFIndex converted = CFStringGetBytes(text, CFRangeMake(0, length), encoding, 0, false,
                                               out.get(), capacity, &used);
    if (converted != length) return std::nullopt;
    return used;
}

void decodePlatform(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "the corpus did not decode", [&] {
        CFStringRef str = platformDecode(corpus);
        benchmark::DoNotOptimize(str);
        if (str) CFRelease(str);
        return str != nullptr;
    });
}

void decodeIcu(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "ICU refused the corpus", [&] {
        auto out = uninitialized<UChar>(corpus.bytes.size());
        const bool whole = icu().decode(corpus.bytes, out.get()) >= 0;
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void decodeIconv(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "iconv refused the corpus", [&] {
        const std::size_t capacity = corpus.bytes.size() * 2;
        auto out = uninitialized<char>(capacity);
        const bool whole = IconvDirect::convert(glibc().toUtf16, corpus.bytes.data(),
                                                corpus.bytes.size(), out.get(), capacity) >= 0;
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void encodePlatform(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "Shift-JIS conversion stopped early", [&] {
        std::unique_ptr<UInt8[]> out;
        const bool whole = platformEncode(corpus.text, kCFStringEncodingShiftJIS, out).has_value();
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void encodeIcu(benchmark::State& state, const Corpus& corpus) {
    const std::u16string_view text = corpus.units();
    timed(state, corpus, "ICU refused the text", [&] {
        auto out = uninitialized<char>(text.size() * 2);
        const bool whole = icu().encode(text, out.get(), text.size() * 2) >= 0;
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void encodeIconv(benchmark::State& state, const Corpus& corpus) {
    const std::u16string_view text = corpus.units();
    timed(state, corpus, "iconv refused the text", [&] {
        auto out = uninitialized<char>(text.size() * 2);
        const bool whole = IconvDirect::convert(glibc().fromUtf16, text.data(), text.size() * 2,
                                                out.get(), text.size() * 2) >= 0;
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void roundTripPlatform(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "the corpus did not go through", [&] {
        CFStringRef str = platformDecode(corpus);
        if (!str) return false;
        std::unique_ptr<UInt8[]> out;
        const bool whole = platformEncode(str, kCFStringEncodingUTF8, out).has_value();
        CFRelease(str);
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

void roundTripIcu(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "ICU refused the corpus", [&] {
        auto units = uninitialized<UChar>(corpus.bytes.size());
        const int32_t count = icu().decode(corpus.bytes, units.get());
        if (count < 0) return false;
        const auto capacity = static_cast<std::size_t>(count) * 3;
        auto out = uninitialized<char>(capacity);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUChars(icu().utf8, out.get(), static_cast<int32_t>(capacity), units.get(), count,
                        &status);
        benchmark::DoNotOptimize(out.get());
        return U_SUCCESS(status) != 0;
    });
}

void roundTripIconv(benchmark::State& state, const Corpus& corpus) {
    timed(state, corpus, "iconv refused the corpus", [&] {
        const std::size_t capacity = corpus.bytes.size() * 2;
        auto units = uninitialized<char>(capacity);
        const long size = IconvDirect::convert(glibc().toUtf16, corpus.bytes.data(),
                                               corpus.bytes.size(), units.get(), capacity);
        if (size < 0) return false;
        const std::size_t outCapacity = static_cast<std::size_t>(size) / 2 * 3;
        auto out = uninitialized<char>(outCapacity);
        const bool whole =
            IconvDirect::convert(glibc().toUtf8, units.get(), static_cast<std::size_t>(size),
                                 out.get(), outCapacity) >= 0;
        benchmark::DoNotOptimize(out.get());
        return whole;
    });
}

// Each contender's output of one corpus file, computed once the way its benchmark does it,
// so that the platform's can be held to the others'.
struct Outputs {
    std::u16string decoded;
    std::string encoded;
    std::string utf8;
};

Outputs platformOutputs(const Corpus& corpus) {
    Outputs out;
    out.decoded = std::u16string(corpus.units());
    std::unique_ptr<UInt8[]> bytes;
    auto text = [&](std::optional<CFIndex> used) {
        return used ? std::string(reinterpret_cast<const char*>(bytes.get()),
                                  static_cast<std::size_t>(*used))
                    : std::string("(stopped)");
    };
    out.encoded = text(platformEncode(corpus.text, kCFStringEncodingShiftJIS, bytes));
    out.utf8 = text(platformEncode(corpus.text, kCFStringEncodingUTF8, bytes));
    return out;
}

Outputs icuOutputs(const Corpus& corpus) {
    Outputs out;
    std::u16string units(corpus.bytes.size(), u'\0');
    units.resize(static_cast<std::size_t>(
        std::max(icu().decode(corpus.bytes, reinterpret_cast<UChar*>(units.data())), 0)));
    out.utf8.resize(units.size() * 3);
    UErrorCode status = U_ZERO_ERROR;
    out.utf8.resize(static_cast<std::size_t>(
        ucnv_fromUChars(icu().utf8, out.utf8.data(), static_cast<int32_t>(out.utf8.size()),
                        reinterpret_cast<const UChar*>(units.data()),
                        static_cast<int32_t>(units.size()), &status)));
    for (char& byte : out.utf8) byte = static_cast<char>(keptControl(static_cast<char16_t>(byte)));
    out.decoded = units;
    for (char16_t& unit : out.decoded) unit = keptControl(unit);
    const std::u16string_view text = corpus.units();
    out.encoded.resize(text.size() * 2);
    out.encoded.resize(static_cast<std::size_t>(
        std::max(icu().encode(text, out.encoded.data(), out.encoded.size()), 0)));
    for (char& byte : out.encoded) byte = keptControlByte(byte);
    return out;
}

Outputs iconvOutputs(const Corpus& corpus) {
    Outputs out;
    std::string units(corpus.bytes.size() * 2, '\0');
    const long size = IconvDirect::convert(glibc().toUtf16, corpus.bytes.data(),
                                           corpus.bytes.size(), units.data(), units.size());
    units.resize(static_cast<std::size_t>(std::max(size, 0L)));
    out.decoded.resize(units.size() / 2);
    std::memcpy(out.decoded.data(), units.data(), out.decoded.size() * 2);
    out.utf8.resize(units.size() / 2 * 3);
    const long utf8 = IconvDirect::convert(glibc().toUtf8, units.data(), units.size(),
                                           out.utf8.data(), out.utf8.size());
    out.utf8.resize(static_cast<std::size_t>(std::max(utf8, 0L)));
    const std::u16string_view text = corpus.units();
    out.encoded.resize(text.size() * 2);
    const long bytes = IconvDirect::convert(glibc().fromUtf16, text.data(), text.size() * 2,
                                            out.encoded.data(), out.encoded.size());
    out.encoded.resize(static_cast<std::size_t>(std::max(bytes, 0L)));
    return out;
}

// The operations in which `other` gave the platform's output; the rest are not timed.
std::vector<std::string> agreeing(const Outputs& platform, const Outputs& other, const char* name,
                                  const std::string& variant) {
    std::vector<std::string> same;
    const bool equal[] = {other.decoded == platform.decoded, other.encoded == platform.encoded,
                          other.utf8 == platform.utf8};
    for (std::size_t i = 0; i < std::size(kOperations); ++i) {
        if (equal[i]) {
            same.push_back(kOperations[i]);
        } else {
            std::fprintf(stderr, "bench_shiftjis: %s's %s of %s differs from the platform's\n",
                         name, kOperations[i], variant.c_str());
        }
    }
    return same;
}

// Prints the usual table, then throughput per contender and the platform's time over each.
class RatioReporter : public TimingReporter {
public:
    explicit RatioReporter(std::map<std::string, std::size_t> sizes) : sizes_(std::move(sizes)) {}

    void Finalize() override {
        std::printf("\n%-24s %12s %12s %12s %14s %14s\n", "operation/variant", "platform", "ICU",
                    "iconv", "platform/ICU", "platform/iconv");
        std::size_t rounds = 0;
        for (const char* operation : kOperations) {
            for (const auto& [variant, size] : sizes_) {
                const std::string row = std::string(operation) + "/" + variant;
                const double platform = seconds(row + "/platform");
                const double icu = seconds(row + "/ICU");
                const double iconv = seconds(row + "/iconv");
                rounds = std::max(rounds, repetitions(row + "/platform"));
                std::printf("%-24s %7.0f MB/s %7.0f MB/s %7.0f MB/s %13.2fx %13.2fx\n", row.c_str(),
                            rate(size, platform), rate(size, icu), rate(size, iconv),
                            ratio(platform, icu), ratio(platform, iconv));
            }
        }
        std::printf(
            "(MB/s of Shift-JIS bytes; a ratio is the platform's time over the other's; medians "
            "of %zu rounds)\n",
            rounds);
    }

private:
    std::map<std::string, std::size_t> sizes_;
};

using Run = void (*)(benchmark::State&, const Corpus&);

void registerRuns(const Corpus& corpus, const char* contender,
                  const std::vector<std::string>& operations, const Run (&runs)[3]) {
    for (std::size_t i = 0; i < std::size(kOperations); ++i) {
        if (std::find(operations.begin(), operations.end(), kOperations[i]) == operations.end())
            continue;
        const std::string name =
            std::string(kOperations[i]) + "/" + corpus.variant + "/" + contender;
        benchmark::RegisterBenchmark(name.c_str(), runs[i], corpus)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = corpusFolder(argc, argv);
    static std::vector<Corpus> corpus = loadCorpus(folder);
    if (corpus.empty()) {
        std::fprintf(
            stderr,
            "bench_shiftjis: no corpus in %s (plain.sjis, pictograms.sjis, halfwidth.sjis).\n"
            "Build it with bench/make-corpus, or name its folder with --corpus=DIR or "
            "QV_BENCH_CORPUS.\n",
            folder.c_str());
        return 2;
    }
    std::map<std::string, std::size_t> sizes;
    for (Corpus& text : corpus) {
        text.text = platformDecode(text);
        if (!text.text) {
            std::fprintf(stderr, "bench_shiftjis: %s does not decode\n", text.variant.c_str());
            return 1;
        }
        const Outputs platform = platformOutputs(text);
        const std::vector<std::string> all(std::begin(kOperations), std::end(kOperations));
        const std::vector<std::string> icuAgrees =
            agreeing(platform, icuOutputs(text), "ICU", text.variant);
        if (icuAgrees != all) return 1;
        sizes[text.variant] = text.bytes.size();
        registerRuns(text, "platform", all, {decodePlatform, encodePlatform, roundTripPlatform});
        registerRuns(text, "ICU", icuAgrees, {decodeIcu, encodeIcu, roundTripIcu});
        registerRuns(text, "iconv", agreeing(platform, iconvOutputs(text), "iconv", text.variant),
                     {decodeIconv, encodeIconv, roundTripIconv});
    }
    // Repeated rounds in random order, unless the command line says otherwise.
    std::vector<char*> arguments = {argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.end(), {repetitions, interleaving});
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    RatioReporter reporter(sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Corpus& text : corpus) CFRelease(text.text);
    return 0;
}
