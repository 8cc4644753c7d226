#include "Platform/Files/ResourceFolder.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Files/ResourceFileWriter.h"

namespace qvplat {

namespace fs = std::filesystem;

namespace {

struct FileName {
    SInt16 id = 0;
    std::string name;  // Mac Japanese
};

bool isHidden(const fs::path& entry) { return entry.filename().string().starts_with('.'); }

// Up to four printable ASCII characters, "%20" for a space, padded with spaces.
std::optional<ResType> typeOf(std::string text) {
    for (std::size_t at; (at = text.find("%20")) != std::string::npos;) text.replace(at, 3, " ");
    if (text.empty() || text.size() > 4) return std::nullopt;
    text.resize(4, ' ');
    ResType type = 0;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E) return std::nullopt;
        type = type << 8 | c;
    }
    return type;
}

std::optional<std::string> macJapanese(const std::string& utf8) {
    Owned<CFStringRef> text(
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()),
                                static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8, false));
    if (!text) return std::nullopt;
    CFRange all = CFRangeMake(0, CFStringGetLength(text.get()));
    CFIndex length = 0;
    if (CFStringGetBytes(text.get(), all, kCFStringEncodingMacJapanese, 0, false, nullptr, 0,
                         &length) != all.length) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    CFStringGetBytes(text.get(), all, kCFStringEncodingMacJapanese, 0, false,
                     reinterpret_cast<UInt8*>(bytes.data()), length, nullptr);
    return bytes;
}

// "<id>[ <name>][.<extension>]"
std::optional<FileName> fileNameOf(const fs::path& file) {
    std::string stem = file.filename().string();
    if (std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    std::size_t space = std::min(stem.find(' '), stem.size());
    int id = 0;
    auto [end, failed] = std::from_chars(stem.data(), stem.data() + space, id);
    if (failed != std::errc{} || end != stem.data() + space ||
        id < std::numeric_limits<SInt16>::min() || id > std::numeric_limits<SInt16>::max()) {
        return std::nullopt;
    }
    std::optional<std::string> name =
        macJapanese(space < stem.size() ? stem.substr(space + 1) : std::string());
    if (!name) return std::nullopt;
    return FileName{static_cast<SInt16>(id), *name};
}

std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!isHidden(entry.path())) entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string addError(ResourceFileWriter::Added added) {
    switch (added) {
        case ResourceFileWriter::Added::Duplicate:
            return "a second resource with this id";
        case ResourceFileWriter::Added::NameTooLong:
            return "a name longer than 255 bytes";
        case ResourceFileWriter::Added::TooLarge:
            return "more than the format holds";
        case ResourceFileWriter::Added::Yes:
            break;
    }
    return {};
}

const ResourceConversion* conversionFor(std::span<const ResourceConversion> conversions,
                                        ResType type, const fs::path& file) {
    for (const ResourceConversion& conversion : conversions) {
        if (conversion.type == type && file.extension() == conversion.extension) return &conversion;
    }
    return nullptr;
}

// Adds one resource file; an empty result, or what is wrong with it.
std::string addResource(ResourceFileWriter& writer, ResType type, const fs::path& file,
                        std::span<const ResourceConversion> conversions) {
    if (!fs::is_regular_file(file)) return "not a regular file";
    std::optional<FileName> name = fileNameOf(file);
    if (!name) return "not named <id>[ <name>][.<extension>] with a Mac Japanese name";
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file);
    if (!bytes) return "unreadable";
    if (const ResourceConversion* conversion = conversionFor(conversions, type, file)) {
        std::string problem;
        bytes = conversion->convert(*bytes, &problem);
        if (!bytes) return problem;
    }
    return addError(writer.add(type, name->id, name->name, 0, *bytes));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> buildResourceFile(
    const fs::path& folder, std::string* error,
    std::span<const ResourceConversion> conversions) try {
    if (!fs::is_directory(folder)) {
        *error = folder.string() + ": not a folder";
        return std::nullopt;
    }
    ResourceFileWriter writer;
    for (const fs::path& typeFolder : sortedEntries(folder)) {
        std::optional<ResType> type = typeOf(typeFolder.filename().string());
        if (!type || !fs::is_directory(typeFolder)) {
            *error = typeFolder.string() + ": not a folder named after a resource type";
            return std::nullopt;
        }
        for (const fs::path& file : sortedEntries(typeFolder)) {
            if (std::string problem = addResource(writer, *type, file, conversions);
                !problem.empty()) {
                *error = file.string() + ": " + problem;
                return std::nullopt;
            }
        }
    }
    return writer.bytes();
} catch (const fs::filesystem_error& failed) {
    *error = failed.what();
    return std::nullopt;
}

}  // namespace qvplat
