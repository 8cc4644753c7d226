#pragma once
// Where the benchmarks find their corpus (built by bench/make-corpus): bench/corpus beside the
// sources, or the folder named by QV_BENCH_CORPUS, or by --corpus=DIR, which is taken out of
// the arguments before Google Benchmark reads them.

#include <cstdlib>
#include <cstring>
#include <filesystem>

inline std::filesystem::path corpusFolder(int& argc, char** argv) {
    std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "corpus";
    if (const char* fromEnvironment = std::getenv("QV_BENCH_CORPUS")) folder = fromEnvironment;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
            folder = argv[i] + 9;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return folder;
}
