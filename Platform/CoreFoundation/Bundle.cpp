#include "Platform/CoreFoundation/Bundle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Platform/CoreFoundation/BundleLocalization.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/ExecutableHeader.h"
#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/StringsTable.h"

namespace fs = std::filesystem;

namespace qvplat {
namespace {

void reportUnreadable(const fs::path& file, const std::string& why) {
    std::fprintf(stderr, "CFBundle: ignoring %s: %s\n", file.c_str(), why.c_str());
}

CFDictionaryRef emptyDictionary() {
    return CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                              &kCFTypeDictionaryValueCallBacks);
}

// The file's bytes; nothing when it is missing, or cannot be read, which is reported.
std::optional<std::vector<unsigned char>> readReporting(const fs::path& file) {
    int error = 0;
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file, &error);
    if (!bytes && error != ENOENT) reportUnreadable(file, readFailureText(error));
    return bytes;
}

Owned<CFDictionaryRef> readInfo(const fs::path& file) {
    std::optional<std::vector<unsigned char>> bytes = readReporting(file);
    if (!bytes) return Owned<CFDictionaryRef>(emptyDictionary());
    std::string why;
    Owned<CFPropertyListRef> list(
        readPropertyList(*bytes, PropertyListMutability::Immutable, &why));
    if (list && CFGetTypeID(list.get()) == CFDictionaryGetTypeID()) {
        return Owned<CFDictionaryRef>(static_cast<CFDictionaryRef>(list.release()));
    }
    reportUnreadable(file, list ? "it is not a dictionary" : why);
    return Owned<CFDictionaryRef>(emptyDictionary());
}

std::vector<std::string> listLocalizations(const fs::path& resources) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, ignored)) {
        if (entry.path().extension() == ".lproj" && entry.is_directory(ignored)) {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> runningProgram() {
    std::error_code failed;
    fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return std::nullopt;
    return program;
}

}  // namespace

Bundle::Bundle(fs::path folder)
    : Object(kTypeID),
      folder_(std::move(folder)),
      info_(readInfo(folder_ / "Contents" / "Info.plist")),
      localizations_(listLocalizations(resourcesFolder())) {
    makeImmortal();
}

std::map<std::string, Bundle*>& Bundle::registry() {
    // Never destroyed: bundles outlive every static that might still ask for one at exit.
    static auto* bundles = new std::map<std::string, Bundle*>;
    return *bundles;
}

Bundle* Bundle::forFolder(const fs::path& folder) {
    std::error_code failed;
    fs::path canonical = fs::canonical(folder, failed);
    if (failed || !fs::is_directory(canonical, failed)) return nullptr;
    Bundle*& bundle = registry()[canonical.string()];
    if (!bundle) bundle = new Bundle(canonical);
    return bundle;
}

Bundle* Bundle::main() {
    const char* setting = std::getenv("QV_MAIN_BUNDLE");
    if (setting && *setting) return forFolder(setting);
    std::optional<fs::path> program = runningProgram();
    if (!program) return nullptr;
    Bundle* bundle = forFolder(folderOfProgram(*program));
    if (bundle) bundle->runningProgram_ = program;
    return bundle;
}

fs::path Bundle::folderOfProgram(const fs::path& program) {
    fs::path folder = program.parent_path();
    if (folder.filename() == "Linux" && folder.parent_path().filename() == "Contents") {
        return folder.parent_path().parent_path();
    }
    return folder;
}

Bundle* Bundle::withIdentifier(CFStringRef identifier) {
    if (!identifier) return nullptr;
    main();
    for (const auto& [folder, bundle] : registry()) {
        if (CFEqual(bundle->identifier(), identifier)) return bundle;
    }
    return nullptr;
}

std::optional<fs::path> Bundle::executable() const {
    const String* name = stringCast(infoValue(kCFBundleExecutableKey));
    if (!name) return runningProgram_;
    fs::path file = folder_ / "Contents" / "Linux" / String::toUTF8(name);
    std::error_code failed;
    if (!fs::is_regular_file(file, failed)) return std::nullopt;
    return file;
}

std::string Bundle::missingExecutable() const {
    return infoValue(kCFBundleExecutableKey)
               ? "the executable its CFBundleExecutable names is not a file in Contents/Linux"
               : "it names no executable (CFBundleExecutable)";
}

std::optional<fs::path> Bundle::loadableExecutable(std::string* why) const {
    std::optional<fs::path> file = executable();
    if (!file) {
        *why = missingExecutable();
        return std::nullopt;
    }
    if (std::optional<std::string> mismatch = executableMismatch(*file)) {
        *why = *mismatch;
        return std::nullopt;
    }
    return file;
}

LoadedCode* Bundle::loadCode(std::string* why) {
    if (code_) return code_.get();
    std::optional<fs::path> file = executable();
    if (!file) {
        *why = missingExecutable();
        return nullptr;
    }
    code_ = LoadedCode::load(*file, why);
    return code_.get();
}

CFTypeRef Bundle::infoValue(CFStringRef key) const {
    return key ? CFDictionaryGetValue(info_.get(), key) : nullptr;
}

CFTypeRef Bundle::localizedInfoValue(CFStringRef key) {
    if (!key) return nullptr;
    for (const fs::path& folder : searchFolders()) {
        CFDictionaryRef strings = table(folder / "InfoPlist.strings");
        CFTypeRef value = strings ? CFDictionaryGetValue(strings, key) : nullptr;
        if (value) return value;
    }
    return infoValue(key);
}

CFStringRef Bundle::identifier() const { return stringCast(infoValue(kCFBundleIdentifierKey)); }

std::vector<fs::path> Bundle::searchFolders() const {
    std::vector<std::string> wanted = preferredLanguages();
    if (const String* region = stringCast(infoValue(kCFBundleDevelopmentRegionKey))) {
        wanted.push_back(String::toUTF8(region));
    }
    std::vector<fs::path> folders;
    for (const std::string& name : matchLocalizations(localizations_, wanted)) {
        folders.push_back(resourcesFolder() / (name + ".lproj"));
    }
    folders.push_back(resourcesFolder());
    return folders;
}

std::optional<fs::path> Bundle::resource(const std::string& fileName,
                                         const std::string& subFolder) const {
    std::error_code failed;
    for (const fs::path& folder : searchFolders()) {
        fs::path candidate = folder / subFolder / fileName;
        if (fs::exists(candidate, failed)) return candidate;
    }
    return std::nullopt;
}

CFStringRef Bundle::localizedString(CFStringRef key, const std::string& tableName) {
    // As the platform does, the first table found along the search answers alone: a key it
    // lacks is missing, even when another language's table has it.
    for (const fs::path& folder : searchFolders()) {
        if (CFDictionaryRef strings = table(folder / (tableName + ".strings"))) {
            return stringCast(CFDictionaryGetValue(strings, key));
        }
    }
    return nullptr;
}

CFDictionaryRef Bundle::table(const fs::path& file) {
    auto [entry, added] = tables_.try_emplace(file.string());
    if (!added) return entry->second.get();
    std::optional<std::vector<unsigned char>> bytes = readReporting(file);
    if (!bytes) return nullptr;
    std::string why;
    entry->second = Owned<CFDictionaryRef>(readStringsTable(*bytes, &why));
    if (!entry->second) reportUnreadable(file, why);
    return entry->second.get();
}

std::u16string Bundle::description() const {
    std::string text = "<CFBundle " + folder_.string() + ">";
    Owned<CFStringRef> converted(String::fromUTF8(text));
    return std::u16string(String::view(converted.get()));
}

}  // namespace qvplat

namespace {

using qvplat::Bundle;
using qvplat::Owned;
using qvplat::String;

// '????', spelled out: the literal would hold a trigraph.
constexpr OSType kUnknownCode = 0x3F3F3F3F;

// A four-character code written as text ("APPL"), or '????' for anything else.
OSType fourCharCode(CFTypeRef value) {
    std::u16string_view text = String::view(qvplat::stringCast(value));
    if (text.size() != 4) return kUnknownCode;
    OSType code = 0;
    for (char16_t unit : text) {
        if (unit > 0xFF) return kUnknownCode;
        code = code << 8 | unit;
    }
    return code;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "1.2.3b4": the major version in two binary-coded decimal digits, the minor and bug-fix
// versions in one each, the stage (d, a, b or f, final when absent) and the pre-release
// build (0 to 255). 0 for text of another shape.
UInt32 versionNumber(std::string_view text) {
    std::size_t at = 0;
    UInt32 major = 0;
    for (int count = 0; at < text.size() && isDigit(text[at]); ++at) {
        if (++count > 2) return 0;
        major = major << 4 | static_cast<UInt32>(text[at] - '0');
    }
    if (at == 0 && (text.empty() || text[0] != '.')) return 0;
    UInt32 minorAndBug[2] = {0, 0};
    for (UInt32& part : minorAndBug) {
        if (at >= text.size() || text[at] != '.') break;
        if (++at >= text.size() || !isDigit(text[at])) return 0;
        part = static_cast<UInt32>(text[at++] - '0');
        if (at < text.size() && isDigit(text[at])) return 0;
    }
    constexpr std::string_view kStages = "dabf";
    UInt32 stage = 0x80;
    UInt32 build = 0;
    if (at < text.size()) {
        std::size_t found = kStages.find(text[at++]);
        if (found == std::string_view::npos) return 0;
        stage = 0x20 * static_cast<UInt32>(found + 1);
        for (int count = 0; at < text.size(); ++at) {
            if (!isDigit(text[at]) || ++count > 3) return 0;
            build = build * 10 + static_cast<UInt32>(text[at] - '0');
        }
        if (build > 255) return 0;
    }
    return major << 24 | minorAndBug[0] << 20 | minorAndBug[1] << 16 | stage << 8 | build;
}

CFURLRef fileURL(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::string& text = path.native();
    return CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()),
        std::filesystem::is_directory(path, ignored));
}

std::optional<std::filesystem::path> pathOf(CFURLRef url) {
    UInt8 buffer[PATH_MAX];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer)) {
        return std::nullopt;
    }
    return std::filesystem::path(reinterpret_cast<const char*>(buffer));
}

// A relative name made only of downward steps, so a lookup never leaves the bundle.
bool staysInside(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return false;
    for (const auto& step : std::filesystem::path(relative)) {
        if (step == "..") return false;
    }
    return true;
}

CFArrayRef arrayOfStrings(const std::vector<CFStringRef>& strings) {
    std::vector<const void*> values(strings.begin(), strings.end());
    return CFArrayCreate(nullptr, values.data(), static_cast<CFIndex>(values.size()),
                         &kCFTypeArrayCallBacks);
}

}  // namespace

const CFStringRef kCFBundleInfoDictionaryVersionKey =
    String::constant(u"CFBundleInfoDictionaryVersion");
const CFStringRef kCFBundleExecutableKey = String::constant(u"CFBundleExecutable");
const CFStringRef kCFBundleIdentifierKey = String::constant(u"CFBundleIdentifier");
const CFStringRef kCFBundleVersionKey = String::constant(u"CFBundleVersion");
const CFStringRef kCFBundleDevelopmentRegionKey = String::constant(u"CFBundleDevelopmentRegion");
const CFStringRef kCFBundleNameKey = String::constant(u"CFBundleName");
const CFStringRef kCFBundleLocalizationsKey = String::constant(u"CFBundleLocalizations");

CFTypeID CFBundleGetTypeID() { return Bundle::kTypeID; }

CFBundleRef CFBundleGetMainBundle() { return Bundle::main(); }

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
    std::optional<std::filesystem::path> folder = pathOf(bundleURL);
    return folder ? Bundle::forFolder(*folder) : nullptr;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
    return Bundle::withIdentifier(bundleID);
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
    return bundle ? bundle->identifier() : nullptr;
}

void CFBundleGetPackageInfo(CFBundleRef bundle, UInt32* packageType, UInt32* packageCreator) {
    if (packageType) {
        *packageType =
            fourCharCode(bundle ? bundle->infoValue(CFSTR("CFBundlePackageType")) : nullptr);
    }
    if (packageCreator) {
        *packageCreator =
            fourCharCode(bundle ? bundle->infoValue(CFSTR("CFBundleSignature")) : nullptr);
    }
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
    return bundle ? bundle->infoDictionary() : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
    return bundle ? bundle->localizedInfoValue(key) : nullptr;
}

UInt32 CFBundleGetVersionNumber(CFBundleRef bundle) {
    CFTypeRef version = bundle ? bundle->infoValue(kCFBundleVersionKey) : nullptr;
    if (CFGetTypeID(version) == CFNumberGetTypeID()) {
        UInt32 number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(version), kCFNumberSInt32Type, &number);
        return number;
    }
    return versionNumber(String::toUTF8(qvplat::stringCast(version)));
}

CFStringRef CFBundleGetDevelopmentRegion(CFBundleRef bundle) {
    return bundle ? qvplat::stringCast(bundle->infoValue(kCFBundleDevelopmentRegionKey)) : nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
    return bundle ? fileURL(bundle->folder()) : nullptr;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
    std::optional<std::filesystem::path> executable = bundle ? bundle->executable() : std::nullopt;
    return executable ? fileURL(*executable) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
    return bundle ? fileURL(bundle->resourcesFolder()) : nullptr;
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                 CFStringRef resourceType, CFStringRef subDirName) {
    if (!bundle || !resourceName) return nullptr;
    std::string name = String::toUTF8(resourceName);
    std::string type = String::toUTF8(resourceType);
    if (!type.empty() && type.front() == '.') type.erase(0, 1);
    if (!type.empty()) name += "." + type;
    std::string subFolder = String::toUTF8(subDirName);
    if (name.empty() || !staysInside(name) || !staysInside(subFolder)) return nullptr;
    std::optional<std::filesystem::path> found = bundle->resource(name, subFolder);
    return found ? fileURL(*found) : nullptr;
}

CFArrayRef CFBundleCopyBundleLocalizations(CFBundleRef bundle) {
    if (!bundle) return nullptr;
    std::vector<Owned<CFStringRef>> names;
    std::vector<CFStringRef> strings;
    for (const std::string& name : bundle->localizations()) {
        names.emplace_back(String::fromUTF8(name));
        if (names.back()) strings.push_back(names.back().get());
    }
    return arrayOfStrings(strings);
}

CFArrayRef CFBundleCopyPreferredLocalizationsFromArray(CFArrayRef locArray) {
    if (!locArray) return nullptr;
    std::vector<std::string> available;
    std::vector<CFStringRef> originals;
    for (CFIndex i = 0, count = CFArrayGetCount(locArray); i < count; ++i) {
        if (CFStringRef name = qvplat::stringCast(CFArrayGetValueAtIndex(locArray, i))) {
            available.push_back(String::toUTF8(name));
            originals.push_back(name);
        }
    }
    std::vector<CFStringRef> chosen;
    for (const std::string& match :
         qvplat::matchLocalizations(available, qvplat::preferredLanguages())) {
        auto at = std::find(available.begin(), available.end(), match) - available.begin();
        chosen.push_back(originals[static_cast<std::size_t>(at)]);
    }
    // With no language in common the first one offered serves.
    if (chosen.empty() && !originals.empty()) chosen.push_back(originals.front());
    return arrayOfStrings(chosen);
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName) {
    if (!bundle || !key) return nullptr;
    std::string table = String::toUTF8(tableName);
    if (table.empty()) table = "Localizable";
    CFStringRef found = staysInside(table) ? bundle->localizedString(key, table) : nullptr;
    if (!found) found = String::view(value).empty() ? key : value;
    return static_cast<CFStringRef>(CFRetain(found));
}
