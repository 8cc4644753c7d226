// Preferences per application domain, one property-list file each in
// $HOME/Library/Preferences.
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/CoreFoundation/PreferencesDomain.h"
#include "Platform/CoreFoundation/String.h"

const CFStringRef kCFPreferencesCurrentApplication =
    qvplat::String::constant(u"kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesAnyApplication =
    qvplat::String::constant(u"kCFPreferencesAnyApplication");
const CFStringRef kCFPreferencesCurrentUser =
    qvplat::String::constant(u"kCFPreferencesCurrentUser");
const CFStringRef kCFPreferencesAnyUser = qvplat::String::constant(u"kCFPreferencesAnyUser");
const CFStringRef kCFPreferencesCurrentHost =
    qvplat::String::constant(u"kCFPreferencesCurrentHost");
const CFStringRef kCFPreferencesAnyHost = qvplat::String::constant(u"kCFPreferencesAnyHost");

namespace {

using qvplat::Owned;
using qvplat::PreferencesDomain;
using qvplat::String;

std::string programName() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : program.filename().string();
}

// The file name of a domain without its extension; nothing for one that would leave the
// preferences folder or name no file.
std::optional<std::string> domainName(CFStringRef applicationID) {
    if (!applicationID) return std::nullopt;
    std::string name;
    if (CFEqual(applicationID, kCFPreferencesCurrentApplication)) {
        qvplat::Bundle* main = qvplat::Bundle::main();
        CFStringRef identifier = main ? main->identifier() : nullptr;
        name = identifier ? String::toUTF8(identifier) : programName();
    } else if (CFEqual(applicationID, kCFPreferencesAnyApplication)) {
        name = ".GlobalPreferences";
    } else {
        name = String::toUTF8(applicationID);
    }
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

// Domains are kept by file, and HOME is read at each call, so a new HOME is a new store.
PreferencesDomain* domainFor(CFStringRef applicationID) {
    static std::map<std::filesystem::path, std::unique_ptr<PreferencesDomain>> domains;
    const char* home = std::getenv("HOME");
    std::optional<std::string> name = domainName(applicationID);
    if (!home || !*home || !name) return nullptr;
    std::filesystem::path file =
        std::filesystem::path(home) / "Library" / "Preferences" / (*name + ".plist");
    std::unique_ptr<PreferencesDomain>& domain = domains[file];
    if (!domain) domain = std::make_unique<PreferencesDomain>(file);
    return domain.get();
}

// "123", "-7": the number; nothing for any other text or one beyond CFIndex.
std::optional<CFIndex> integerText(std::u16string_view text) {
    std::string ascii;
    for (char16_t unit : text) {
        if (unit > 0x7F) return std::nullopt;
        ascii += static_cast<char>(unit);
    }
    CFIndex value = 0;
    const char* begin = ascii.data() + (ascii.size() > 1 && ascii[0] == '+' ? 1 : 0);
    auto [end, status] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (ascii.empty() || status != std::errc() || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return value;
}

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view lowercase) {
    if (text.size() != lowercase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i] >= u'A' && text[i] <= u'Z' ? text[i] - u'A' + u'a' : text[i];
        if (unit != lowercase[i]) return false;
    }
    return true;
}

std::optional<bool> booleanOf(CFTypeRef value) {
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    if (type == CFNumberGetTypeID()) {
        double number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &number);
        return number != 0;
    }
    std::u16string_view text = String::view(qvplat::stringCast(value));
    if (equalsIgnoringCase(text, u"true") || equalsIgnoringCase(text, u"yes")) return true;
    if (equalsIgnoringCase(text, u"false") || equalsIgnoringCase(text, u"no")) return false;
    if (std::optional<CFIndex> number = integerText(text)) return *number != 0;
    return std::nullopt;
}

std::optional<CFIndex> integerOf(CFTypeRef value) {
    const CFTypeID type = CFGetTypeID(value);
    if (type == CFNumberGetTypeID()) {
        CFIndex number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberCFIndexType, &number);
        return number;
    }
    if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    return integerText(String::view(qvplat::stringCast(value)));
}

template <class Result>
Result readAs(std::optional<Result> (*convert)(CFTypeRef), CFStringRef key,
              CFStringRef applicationID, Boolean* keyExistsAndHasValidFormat) {
    Owned<CFPropertyListRef> value(CFPreferencesCopyAppValue(key, applicationID));
    std::optional<Result> result = value ? convert(value.get()) : std::nullopt;
    if (keyExistsAndHasValidFormat) *keyExistsAndHasValidFormat = result.has_value();
    return result.value_or(Result{});
}

}  // namespace

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
    PreferencesDomain* domain = key ? domainFor(applicationID) : nullptr;
    return domain ? CFRetain(domain->value(key)) : nullptr;
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID) {
    PreferencesDomain* domain = key ? domainFor(applicationID) : nullptr;
    if (!domain) return;
    if (!value) {
        domain->setValue(key, nullptr);
        return;
    }
    // The store keeps its own immutable copy, and only what its file can hold.
    if (!CFPropertyListIsValid(value, kCFPropertyListXMLFormat_v1_0)) return;
    Owned<CFPropertyListRef> copy(
        CFPropertyListCreateDeepCopy(nullptr, value, kCFPropertyListImmutable));
    domain->setValue(key, copy.get());
}

Boolean CFPreferencesGetAppBooleanValue(CFStringRef key, CFStringRef applicationID,
                                        Boolean* keyExistsAndHasValidFormat) {
    return readAs<bool>(booleanOf, key, applicationID, keyExistsAndHasValidFormat);
}

CFIndex CFPreferencesGetAppIntegerValue(CFStringRef key, CFStringRef applicationID,
                                        Boolean* keyExistsAndHasValidFormat) {
    return readAs<CFIndex>(integerOf, key, applicationID, keyExistsAndHasValidFormat);
}

Boolean CFPreferencesAppSynchronize(CFStringRef applicationID) {
    PreferencesDomain* domain = domainFor(applicationID);
    return domain && domain->synchronize();
}
