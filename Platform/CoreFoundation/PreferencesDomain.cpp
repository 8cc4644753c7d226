#include "Platform/CoreFoundation/PreferencesDomain.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/CoreFoundation/AtomicFileWrite.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/FileContents.h"
#include "Platform/CoreFoundation/PropertyListReader.h"
#include "Platform/CoreFoundation/PropertyListWriter.h"

namespace fs = std::filesystem;

namespace qvplat {
namespace {

// Preferences may hold what the user would not share: the folder and files are private.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

CFMutableDictionaryRef emptyDictionary() {
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

bool makeFolder(const fs::path& folder) {
    return mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST;
}

void applyChanges(CFMutableDictionaryRef values, CFDictionaryRef changes) {
    const auto count = static_cast<std::size_t>(CFDictionaryGetCount(changes));
    std::vector<const void*> keys(count), newValues(count);
    CFDictionaryGetKeysAndValues(changes, keys.data(), newValues.data());
    for (std::size_t i = 0; i < count; ++i) {
        if (newValues[i] == kCFNull) {
            CFDictionaryRemoveValue(values, keys[i]);
        } else {
            CFDictionarySetValue(values, keys[i], newValues[i]);
        }
    }
}

}  // namespace

PreferencesDomain::PreferencesDomain(fs::path file)
    : file_(std::move(file)), values_(readFile()), changes_(emptyDictionary()) {}

CFPropertyListRef PreferencesDomain::value(CFStringRef key) const {
    return CFDictionaryGetValue(values_.get(), key);
}

void PreferencesDomain::setValue(CFStringRef key, CFPropertyListRef value) {
    CFDictionarySetValue(changes_.get(), key, value ? value : kCFNull);
    if (value) {
        CFDictionarySetValue(values_.get(), key, value);
    } else {
        CFDictionaryRemoveValue(values_.get(), key);
    }
}

bool PreferencesDomain::synchronize() {
    Owned<CFMutableDictionaryRef> current = readFile();
    if (CFDictionaryGetCount(changes_.get()) == 0) {
        values_ = std::move(current);
        return true;
    }
    applyChanges(current.get(), changes_.get());
    if (!writeFile(current.get())) return false;
    values_ = std::move(current);
    changes_ = Owned<CFMutableDictionaryRef>(emptyDictionary());
    return true;
}

Owned<CFMutableDictionaryRef> PreferencesDomain::readFile() {
    int error = 0;
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file_, &error);
    std::string why = bytes ? "" : std::strerror(error);
    if (bytes) {
        // Only the top level is edited here; the values inside stay immutable, so a caller
        // holding one cannot change the store behind its back.
        Owned<CFPropertyListRef> list(
            readPropertyList(*bytes, PropertyListMutability::Immutable, &why));
        if (list && CFGetTypeID(list.get()) == CFDictionaryGetTypeID()) {
            return Owned<CFMutableDictionaryRef>(CFDictionaryCreateMutableCopy(
                nullptr, 0, static_cast<CFDictionaryRef>(list.get())));
        }
        if (list) why = "it is not a dictionary";
    }
    if (error != ENOENT && !damageReported_) {
        damageReported_ = true;
        std::fprintf(stderr, "CFPreferences: ignoring damaged preferences file %s: %s\n",
                     file_.c_str(), why.c_str());
    }
    return Owned<CFMutableDictionaryRef>(emptyDictionary());
}

bool PreferencesDomain::writeFile(CFDictionaryRef values) const {
    std::optional<std::string> xml = writePropertyList(values, nullptr);
    const fs::path folder = file_.parent_path();
    return xml && makeFolder(folder.parent_path()) && makeFolder(folder) &&
           writeFileAtomically(file_, *xml, kFileMode);
}

}  // namespace qvplat
