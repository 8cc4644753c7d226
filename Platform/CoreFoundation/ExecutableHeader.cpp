#include "Platform/CoreFoundation/ExecutableHeader.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace qvplat {
namespace {

// The identification bytes, then the object type and the machine, which sit at the same
// offsets whatever the word size.
constexpr std::size_t kTypeOffset = 16;
constexpr std::size_t kMachineOffset = 18;
constexpr std::size_t kFactsSize = 20;

struct HeaderFacts {
    unsigned char wordSize;
    unsigned char byteOrder;
    std::uint16_t type;
    std::uint16_t machine;
};

std::optional<HeaderFacts> factsOf(const unsigned char* header) {
    if (std::memcmp(header, ELFMAG, SELFMAG) != 0) return std::nullopt;
    const unsigned char byteOrder = header[EI_DATA];
    auto half = [&](std::size_t at) {
        return static_cast<std::uint16_t>(byteOrder == ELFDATA2MSB
                                              ? header[at] << 8 | header[at + 1]
                                              : header[at] | header[at + 1] << 8);
    };
    return HeaderFacts{.wordSize = header[EI_CLASS],
                       .byteOrder = byteOrder,
                       .type = half(kTypeOffset),
                       .machine = half(kMachineOffset)};
}

// The header of the object this code was loaded from, as it is mapped: what this process runs.
std::optional<HeaderFacts> processFacts() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&executableMismatch), &info) || !info.dli_fbase) {
        return std::nullopt;
    }
    return factsOf(static_cast<const unsigned char*>(info.dli_fbase));
}

std::string machineName(std::uint16_t machine) {
    switch (machine) {
        case EM_386:
            return "i386";
        case EM_X86_64:
            return "x86-64";
        case EM_ARM:
            return "ARM";
        case EM_AARCH64:
            return "AArch64";
        case EM_PPC64:
            return "PowerPC 64";
        case EM_S390:
            return "S/390";
        case EM_RISCV:
            return "RISC-V";
        default:
            return "ELF machine " + std::to_string(machine);
    }
}

std::string describe(const HeaderFacts& facts) {
    std::string text = machineName(facts.machine);
    text += facts.wordSize == ELFCLASS64   ? ", 64-bit"
            : facts.wordSize == ELFCLASS32 ? ", 32-bit"
                                           : ", unknown word size";
    text += facts.byteOrder == ELFDATA2MSB ? ", big-endian" : ", little-endian";
    return text;
}

// What of the file's header does not fit this process.
std::optional<std::string> headerMismatch(const std::filesystem::path& file) {
    unsigned char header[kFactsSize] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return "it cannot be opened";
    in.read(reinterpret_cast<char*>(header), sizeof header);
    std::optional<HeaderFacts> facts;
    if (in.gcount() == sizeof header) facts = factsOf(header);
    if (!facts) return "it is not an ELF file";
    std::optional<HeaderFacts> own = processFacts();
    if (!own) return std::nullopt;
    if (facts->wordSize != own->wordSize || facts->byteOrder != own->byteOrder ||
        facts->machine != own->machine) {
        return "it is built for " + describe(*facts) + ", and this process runs " + describe(*own);
    }
    if (facts->type != ET_DYN) return "it is not a shared object";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> executableMismatch(const std::filesystem::path& file) {
    std::optional<std::string> why = headerMismatch(file);
    if (why) why = file.filename().string() + ": " + *why;
    return why;
}

}  // namespace qvplat
