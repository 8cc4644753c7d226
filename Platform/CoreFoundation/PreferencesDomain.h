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
    // takes up what others wrote.
    bool synchronize();

private:
    // The file's dictionary; empty when it is missing, and when it is damaged, which is
    // reported once on standard error.
    Owned<CFMutableDictionaryRef> readFile();
    bool writeFile(CFDictionaryRef values) const;

    std::filesystem::path file_;
    bool damageReported_ = false;
    // What value() answers: the file as last read with the pending changes on top.
    Owned<CFMutableDictionaryRef> values_;
    // Pending changes: key -> new value, or kCFNull for a removed key.
    Owned<CFMutableDictionaryRef> changes_;
};

}  // namespace qvplat
