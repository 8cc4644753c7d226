// fontconfig keeps its configuration and font caches for the life of the process, behind
// pointers LeakSanitizer cannot follow, and Pango's font map loads them on first use; SDL's
// video drivers load the X libraries on start and unload them when they stop, leaving what
// those libraries keep for the process behind with no module to name it by. None of it is a
// leak of ours. Linked into every test program and fuzz target, so that the sanitizer finds it
// (GCC says it sanitizes addresses with a macro, clang with a feature).

#if defined(__SANITIZE_ADDRESS__)
#define QV_SANITIZES_ADDRESSES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZES_ADDRESSES 1
#endif
#endif

#if defined(QV_SANITIZES_ADDRESSES)
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libX11.so\nleak:libxcb.so\nleak:libX11-xcb.so\n"
           "leak:libXcursor.so\nleak:libXi.so\nleak:libXrandr.so\nleak:libXext.so\n"
           "leak:libSDL2\nleak:libdbus-1.so\n";
}

namespace {

// Kept loaded for the life of the process, so that what they keep is named by its module.
const bool kXLibrariesStay = [] {
    for (const char* name : {"libX11.so.6", "libxcb.so.1", "libX11-xcb.so.1", "libXcursor.so.1",
                             "libXi.so.6", "libXrandr.so.2", "libXext.so.6"}) {
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
#endif
