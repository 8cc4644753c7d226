#pragma once
// Plug-in bundles as the tests handle them: made from their folder, asked whether the system's
// loader holds their code, and their files read and written, with ELF headers altered to make
// damaged copies.

#include <dlfcn.h>
#include <elf.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Support/Bundles.h"

namespace bundletest {

// The plug-in of the bundle at `folder`, or null when the platform refuses it.
inline CFPlugInRef plugInAt(const std::filesystem::path& folder) {
    CFURLRef url = qvtest::createFolderURL(folder);
    CFPlugInRef plugIn = CFPlugInCreate(nullptr, url);
    CFRelease(url);
    return plugIn;
}

// Asks the system's loader itself, which a stale flag of the platform's could not fool.
inline bool isLoaded(const std::filesystem::path& code) {
    void* handle = dlopen(code.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string altered(std::string bytes, std::size_t at, unsigned char value) {
    bytes[at] = static_cast<char>(value);
    return bytes;
}

// `code` (a shared object of this process's machine) made for the machine this process does
// not run, and that machine's name in messages.
inline std::pair<std::string, std::string> forOtherMachine(const std::string& code) {
    const std::size_t at = offsetof(Elf64_Ehdr, e_machine);
    const bool onArm = static_cast<unsigned char>(code[at]) == EM_AARCH64;
    return {altered(altered(code, at, onArm ? EM_X86_64 : EM_AARCH64), at + 1, 0),
            onArm ? "x86-64" : "AArch64"};
}

// The names the shared object exports, as `nm -D` lists them; empty when nm cannot run.
inline std::set<std::string> exportedNames(const std::filesystem::path& code) {
    const std::string command = "nm -D --defined-only " + code.string();
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(command.c_str(), "r"), pclose);
    std::set<std::string> exported;
    if (!nm) return exported;
    std::array<char, 512> line;
    while (fgets(line.data(), line.size(), nm.get())) {
        std::istringstream fields(line.data());
        std::string address, kind, name;
        // Upper-case kinds are global symbols, lower-case ones local.
        if (fields >> address >> kind >> name && std::isupper(kind[0])) exported.insert(name);
    }
    return exported;
}

}  // namespace bundletest
