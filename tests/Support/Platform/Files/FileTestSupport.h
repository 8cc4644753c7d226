#pragma once
// Files, names and references for the File Manager tests, all inside the test's HOME.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Files/Files.h"

namespace files_test {

namespace fs = std::filesystem;

inline fs::path home() { return fs::path(std::getenv("HOME")); }

inline void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline struct stat statOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

// The reference to an existing path; fails the test when there is none.
inline FSRef refTo(const fs::path& path) {
    FSRef ref{};
    OSStatus status = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    EXPECT_EQ(status, noErr) << "no reference to " << path;
    return ref;
}

inline std::string pathOf(const FSRef& ref) {
    UInt8 path[4096] = {};
    if (FSRefMakePath(&ref, path, sizeof path) != noErr) return "(no path)";
    return reinterpret_cast<const char*>(path);
}

inline bool sameObject(const FSRef& a, const FSRef& b) { return FSCompareFSRefs(&a, &b) == noErr; }

// The UTF-16 units of a UTF-8 text.
inline std::u16string utf16(std::string_view utf8) {
    CFStringRef text =
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()),
                                static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8, false);
    std::u16string units(static_cast<std::size_t>(CFStringGetLength(text)), u'\0');
    CFStringGetCharacters(text, CFRangeMake(0, CFStringGetLength(text)),
                          reinterpret_cast<UniChar*>(units.data()));
    CFRelease(text);
    return units;
}

inline const UniChar* units(const std::u16string& text) {
    return reinterpret_cast<const UniChar*>(text.data());
}

inline std::u16string unicodeText(const HFSUniStr255& name) {
    return std::u16string(reinterpret_cast<const char16_t*>(name.unicode), name.length);
}

// A Pascal string of the given bytes.
inline void setPascal(Str255 out, std::string_view bytes) {
    out[0] = static_cast<unsigned char>(bytes.size());
    std::memcpy(out + 1, bytes.data(), bytes.size());
}
inline std::string pascalText(ConstStr255Param text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

inline OSErr makeRef(const FSRef& folder, std::string_view utf8Name, FSRef& out) {
    std::u16string name = utf16(utf8Name);
    return FSMakeFSRefUnicode(&folder, name.size(), units(name), 0, &out);
}

inline OSErr createFile(const FSRef& folder, std::string_view utf8Name, FSRef* out = nullptr) {
    std::u16string name = utf16(utf8Name);
    return FSCreateFileUnicode(&folder, name.size(), units(name), kFSCatInfoNone, nullptr, out,
                               nullptr);
}

// A reference the platform never made: its bytes are noise.
inline FSRef garbageRef() {
    FSRef ref;
    std::memset(ref.hidden, 0x5A, sizeof ref.hidden);
    return ref;
}

// A sentinel byte pattern for out-parameters, to see whether a call wrote them.
template <class T>
T sentinel() {
    T value;
    std::memset(&value, 0xA5, sizeof value);
    return value;
}
template <class T>
bool untouched(const T& value) {
    T expected = sentinel<T>();
    return std::memcmp(&value, &expected, sizeof value) == 0;
}

}  // namespace files_test
