#pragma once
// One application's preferences: its property-list file and this process's changes to it.
// Private to Platform/.

#include <filesystem>

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

class PreferencesDomain {
public:
    // Reads the file now; a missing one is an empty domain.
    explicit PreferencesDomain(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    // Borrowed; null when the key has no value.
    CFPropertyListRef value(CFStringRef key) const;
    // Takes an immutable property list (null removes the key); seen at once by value().
    void setValue(CFStringRef key, CFPropertyListRef value);
    // With changes pending: applies them over what the file holds now and writes it
    // atomically (false, the changes kept pending, when it cannot be written). Without:
    // takes up what others wrote. False, with nothing written or taken up, while the file
    // is there but cannot be read: what it holds is never replaced unseen.
    bool synchronize();

private:
    enum class FileState { Missing, Read, Damaged, Unreadable };
    struct Reading {
        FileState state;
        // Empty unless the file was read.
        Owned<CFMutableDictionaryRef> values;
    };

    // A damaged or unreadable file is reported once on standard error, until the file
    // reads or is written again.
    Reading readFile();
    // A damaged file is kept beside the new one under a dated name, reported on standard
    // error; false when it cannot be kept, and nothing is written then.
    bool writeFile(CFDictionaryRef values, FileState replaced);

    std::filesystem::path file_;
    bool problemReported_ = false;
    // What value() answers: the file as last read with the pending changes on top.
    Owned<CFMutableDictionaryRef> values_;
    // Pending changes: key -> new value, or kCFNull for a removed key.
    Owned<CFMutableDictionaryRef> changes_;
};

}  // namespace qvplat
