// fontconfig keeps its configuration and font caches for the life of the process, behind
// pointers LeakSanitizer cannot follow, and Pango's font map loads them on first use; they
// are not leaks of ours. Linked into every test program and fuzz target, so that the sanitizer
// finds it (GCC says it sanitizes addresses with a macro, clang with a feature).

#if defined(__SANITIZE_ADDRESS__)
#define QV_SANITIZES_ADDRESSES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZES_ADDRESSES 1
#endif
#endif

#if defined(QV_SANITIZES_ADDRESSES)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
