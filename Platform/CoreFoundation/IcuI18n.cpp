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

IcuI18n load() {
    const std::string name = "libicui18n.so." QV_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM);
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) missing(name);
    IcuI18n entries;
    resolve(library, entries.openCollator, QV_ICU_SYMBOL(ucol_open));
    resolve(library, entries.closeCollator, QV_ICU_SYMBOL(ucol_close));
    resolve(library, entries.setCollatorAttribute, QV_ICU_SYMBOL(ucol_setAttribute));
    resolve(library, entries.collate, QV_ICU_SYMBOL(ucol_strcoll));
    resolve(library, entries.hostZoneID, QV_ICU_SYMBOL(ucal_getHostTimeZone));
    resolve(library, entries.openCalendar, QV_ICU_SYMBOL(ucal_open));
    resolve(library, entries.closeCalendar, QV_ICU_SYMBOL(ucal_close));
    resolve(library, entries.zoneID, QV_ICU_SYMBOL(ucal_getTimeZoneID));
    resolve(library, entries.setMillis, QV_ICU_SYMBOL(ucal_setMillis));
    resolve(library, entries.field, QV_ICU_SYMBOL(ucal_get));
    resolve(library, entries.equivalent, QV_ICU_SYMBOL(ucal_equivalentTo));
    return entries;
}

}  // namespace

const IcuI18n& IcuI18n::the() {
    static const IcuI18n entries = load();
    return entries;
}

}  // namespace qvplat
