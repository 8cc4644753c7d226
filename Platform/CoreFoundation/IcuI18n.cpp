#include "Platform/CoreFoundation/IcuI18n.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// ICU renames its entry points by version (ucol_open is ucol_open_72); expanding the name
// before quoting it gives the symbol the headers declared.
#define QV_ICU_QUOTE(name) #name
#define QV_ICU_SYMBOL(name) QV_ICU_QUOTE(name)

namespace qvplat {
namespace {

[[noreturn]] void missing(const std::string& what) {
    std::fprintf(stderr, "ICU: %s: %s\n", what.c_str(), dlerror());
    std::abort();
}

template <typename Function>
void resolve(void* library, Function& entry, const std::string& symbol) {
    entry = reinterpret_cast<Function>(dlsym(library, symbol.c_str()));
    if (!entry) missing(symbol);
}

// A static member of a class in ICU's versioned namespace, as GCC mangles it.
std::string member(const char* type, const char* signature) {
    const std::string space = QV_ICU_SYMBOL(U_ICU_NAMESPACE);
    return "_ZN" + std::to_string(space.size()) + space + type + signature;
}

IcuI18n load() {
    const std::string name = "libicui18n.so." QV_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM);
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) missing(name);
    IcuI18n entries;
    resolve(library, entries.openCollator, QV_ICU_SYMBOL(ucol_open));
    resolve(library, entries.closeCollator, QV_ICU_SYMBOL(ucol_close));
    resolve(library, entries.setCollatorAttribute, QV_ICU_SYMBOL(ucol_setAttribute));
    resolve(library, entries.collate, QV_ICU_SYMBOL(ucol_strcoll));
    resolve(library, entries.detectHostTimeZone, member("8TimeZone", "18detectHostTimeZoneEv"));
    resolve(library, entries.createTimeZone,
            member("8TimeZone", "14createTimeZoneERKNS_13UnicodeStringE"));
    return entries;
}

}  // namespace

const IcuI18n& IcuI18n::the() {
    static const IcuI18n entries = load();
    return entries;
}

}  // namespace qvplat
