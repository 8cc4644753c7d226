#include <malloc.h>

#include "Tools/qvtext/Cli.h"

int main(int argc, char** argv) {
    // Every stage allocates and frees blocks of about a chunk (64 KiB of bytes, twice that
    // of UTF-16) again and again; kept in the heap, they are not mapped and faulted in anew
    // each time, which glibc does for blocks of that size until its own guess adapts.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    return qvtext::run(argc, argv);
}
