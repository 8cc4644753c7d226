#include "Platform/CoreFoundation/LoadedCode.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <optional>

#include "Platform/CoreFoundation/ExecutableHeader.h"

namespace qvplat {
namespace {

// dlsym also searches the libraries an executable uses, and finds data as readily as code: the
// symbol at `address` must be a function, and the executable's own.
bool isOwnFunction(void* address, void* handle) {
    link_map* own = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0) return false;
    Dl_info info{};
    void* map = nullptr;
    if (!dladdr1(address, &info, &map, RTLD_DL_LINKMAP) || map != own) return false;
    void* entry = nullptr;
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) return false;
    // The type bits of st_info are the same for either word size.
    const int kind = ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info);
    return kind == STT_FUNC || kind == STT_GNU_IFUNC;
}

}  // namespace

std::unique_ptr<LoadedCode> LoadedCode::load(const std::filesystem::path& file, std::string* why) {
    if (std::optional<std::string> mismatch = executableMismatch(file)) {
        *why = *mismatch;
        return nullptr;
    }
    // Binding every symbol now reports a missing one here, not as a crash at its first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        *why = error ? error : "the loader refused it";
        return nullptr;
    }
    return std::unique_ptr<LoadedCode>(new LoadedCode(handle));
}

LoadedCode::~LoadedCode() { dlclose(handle_); }

void* LoadedCode::function(const std::string& name, std::string* why) const {
    dlerror();
    void* found = dlsym(handle_, name.c_str());
    if (found && isOwnFunction(found, handle_)) return found;
    *why = "it does not export a function named \"" + name + "\"";
    return nullptr;
}

}  // namespace qvplat
