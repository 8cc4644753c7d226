// The host application's version. Its bundle's short version string ("1.2.3", "1.2.3b4",
// "2.0a3") stands in for the version resource, and is read into that resource's fields: a
// major number of two decimal digits, a minor and a bug-fix number of one, and the release
// stage.

#include <charconv>
#include <optional>
#include <string_view>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "QV_Lib/Utils/QV_Formatted.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

struct Version {
    int major = 0;
    int minor = 0;
    int bugFix = 0;
    char stage = ' ';
};

// Reads a number of at most `largest` from the front of `text` and drops it from `text`.
std::optional<int> takeNumber(std::string_view& text, int largest) {
    int number = 0;
    auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failed != std::errc() || number < 0 || number > largest) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

bool takeDot(std::string_view& text) {
    if (text.empty() || text.front() != '.') return false;
    text.remove_prefix(1);
    return true;
}

// 'd' development, 'a' alpha, 'b' beta, then the build number; 'f' or nothing for a final
// release; '?' for anything else.
char stageOf(std::string_view suffix) {
    if (suffix.empty()) return ' ';
    std::string_view build = suffix.substr(1);
    if (build.find_first_not_of("0123456789") != std::string_view::npos) return '?';
    switch (suffix.front()) {
        case 'd':
        case 'a':
        case 'b':
            return suffix.front();
        case 'f':
            return ' ';
        default:
            return '?';
    }
}

std::optional<Version> parsedVersion(std::string_view text) {
    Version version;
    std::optional<int> major = takeNumber(text, 99);
    if (!major) return std::nullopt;
    version.major = *major;
    for (int* part : {&version.minor, &version.bugFix}) {
        if (!takeDot(text)) break;
        std::optional<int> number = takeNumber(text, 9);
        if (!number) return std::nullopt;
        *part = *number;
    }
    version.stage = stageOf(text);
    return version;
}

std::optional<Version> clientVersion() {
    CFBundleRef host = CFBundleGetMainBundle();
    if (!host) return std::nullopt;
    CFTypeRef value =
        CFBundleGetValueForInfoDictionaryKey(host, CFSTR("CFBundleShortVersionString"));
    if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return std::nullopt;
    char text[64];
    if (!CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof text,
                            kCFStringEncodingASCII)) {
        return std::nullopt;
    }
    return parsedVersion(text);
}

int packed(const Version& version) {
    int majorDigits = (version.major / 10) << 4 | version.major % 10;
    return majorDigits << 16 | version.minor << 8 | version.bugFix;
}

}  // namespace

int GetClientVersion(int* stage) {
    std::optional<Version> version = clientVersion();
    if (!version) return 0;
    if (stage) *stage = version->stage;
    return packed(*version);
}

void GetClientVersionString(std::string& s) {
    std::optional<Version> version = clientVersion();
    s = version ? qvlib::formatted("%d.%d.%d%c", version->major, version->minor, version->bugFix,
                                   version->stage)
                : "N/A";
}
