// fontconfig keeps its configuration and font caches for the life of the process, behind
// pointers LeakSanitizer cannot follow, and Pango's font map loads them on first use; they
// are not leaks of ours. Linked into every test program, so that the sanitizer finds it.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
