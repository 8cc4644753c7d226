#include "Platform/CoreFoundation/PreferencesDomain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/CoreFoundation/AtomicFileWrite.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/DamagedFileBackup.h"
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
    : file_(std::move(file)), values_(readFile().values), changes_(emptyDictionary()) {}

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
    Reading current = readFile();
    if (current.state == FileState::Unreadable) return false;
    if (CFDictionaryGetCount(changes_.get()) == 0) {
        values_ = std::move(current.values);
        return true;
    }
    applyChanges(current.values.get(), changes_.get());
    if (!writeFile(current.values.get(), current.state)) return false;
    values_ = std::move(current.values);
    changes_ = Owned<CFMutableDictionaryRef>(emptyDictionary());
    return true;
}

PreferencesDomain::Reading PreferencesDomain::readFile() {
    int error = 0;
    std::optional<std::vector<unsigned char>> bytes = readFileContents(file_, &error);
    Reading reading{.state = FileState::Missing,
                    .values = Owned<CFMutableDictionaryRef>(emptyDictionary())};
    std::string why;
    if (bytes) {
        // Only the top level is edited here; the values inside stay immutable, so a caller
        // holding one cannot change the store behind its back.
        Owned<CFPropertyListRef> list(
            readPropertyList(*bytes, PropertyListMutability::Immutable, &why));
        if (list && CFGetTypeID(list.get()) == CFDictionaryGetTypeID()) {
            reading.state = FileState::Read;
            reading.values = Owned<CFMutableDictionaryRef>(CFDictionaryCreateMutableCopy(
                nullptr, 0, static_cast<CFDictionaryRef>(list.get())));
        } else {
            reading.state = FileState::Damaged;
            if (list) why = "it is not a dictionary";
        }
    } else if (error != ENOENT) {
        reading.state = FileState::Unreadable;
        why = readFailureText(error);
    }
    if (reading.state == FileState::Read || reading.state == FileState::Missing) {
        problemReported_ = false;
    } else if (!problemReported_) {
        problemReported_ = true;
        std::fprintf(stderr,
                     reading.state == FileState::Damaged
                         ? "CFPreferences: ignoring damaged preferences file %s: %s\n"
                         : "CFPreferences: cannot read preferences file %s: %s; it is not "
                           "replaced\n",
                     file_.c_str(), why.c_str());
    }
    return reading;
}

bool PreferencesDomain::writeFile(CFDictionaryRef values, FileState replaced) {
    std::optional<std::string> xml = writePropertyList(values, nullptr);
    const fs::path folder = file_.parent_path();
    if (!xml || !makeFolder(folder.parent_path()) || !makeFolder(folder)) return false;
    std::optional<fs::path> kept;
    if (replaced == FileState::Damaged) {
        kept = keepDamagedFile(file_);
        if (!kept) {
            std::fprintf(stderr,
                         "CFPreferences: cannot keep damaged preferences file %s aside: %s; "
                         "it is not replaced\n",
                         file_.c_str(), std::strerror(errno));
            return false;
        }
    }
    if (!writeFileAtomically(file_, *xml, kFileMode)) {
        // The damaged file is still in its place, so the copy would only be a duplicate.
        if (kept) unlink(kept->c_str());
        return false;
    }
    if (kept) {
        std::fprintf(stderr, "CFPreferences: damaged preferences file %s was kept as %s\n",
                     file_.c_str(), kept->c_str());
    }
    problemReported_ = false;
    return true;
}

}  // namespace qvplat
