#include "QV_Lib/Files/QV_FilePath.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "QV_Lib/Files/QV_FileErrors.h"
#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Strings/QV_String.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Files/QV_FilePath";
constexpr UInt32 kMaxPathBytes = 2048;
constexpr TextEncoding kNoEncodingHint = 0;

[[noreturn]] void fail(int code, int line = __builtin_LINE()) {
    QV_ThrowFileError(code, kSourceFile, line);
}

// Not found gives -2004, any other failure `otherCode`.
void failOn(OSErr status, int otherCode = kQVExistTestErr, int line = __builtin_LINE()) {
    if (status == noErr) return;
    QV_ThrowFileError(status == fnfErr ? kQVFileNotFoundErr : otherCode, kSourceFile, line);
}

bool isZero(const FSRef& ref) {
    return std::all_of(std::begin(ref.hidden), std::end(ref.hidden),
                       [](UInt8 byte) { return byte == 0; });
}

FileInfo* fileInfo(FSCatalogInfo& info) { return reinterpret_cast<FileInfo*>(info.finderInfo); }

// The components of a relative path that move a walk: empty ones (leading, doubled or
// trailing separators) and "." are dropped.
std::vector<std::string> stepsOf(std::string_view relative) {
    std::vector<std::string> steps;
    while (!relative.empty()) {
        std::size_t end = std::min(relative.find('/'), relative.size());
        std::string_view component = relative.substr(0, end);
        relative.remove_prefix(std::min(end + 1, relative.size()));
        if (!component.empty() && component != kQV_UnixCurrentDir) steps.emplace_back(component);
    }
    return steps;
}

// Whether the steps ever lead above the folder they start in.
bool climbsOut(const std::vector<std::string>& steps) {
    int depth = 0;
    for (const std::string& step : steps) {
        depth += step == kQV_UnixParentDir ? -1 : 1;
        if (depth < 0) return true;
    }
    return false;
}

}  // namespace

void QV_Path::CStringToHFSUniStr(const char* name, HFSUniStr255& out) {
    std::basic_string<unsigned short> units;
    QV_String(name).Get(units);
    out.length = static_cast<UInt16>(std::min<std::size_t>(units.size(), 255));
    std::copy_n(units.begin(), out.length, out.unicode);
}

void QV_Path::HFSUniStrToCString(const HFSUniStr255& in, char* out, int size) {
    if (!out || size <= 0) return;
    std::string bytes;
    QV_String(in).Get(bytes);
    if (bytes.size() + 1 > static_cast<std::size_t>(size)) bytes.clear();
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
}

void QV_Path::HFSUniStrToString(const HFSUniStr255& in, std::string& out) {
    char buffer[512];
    HFSUniStrToCString(in, buffer, sizeof buffer);
    out = buffer;
}

void QV_Path::StoreName(const char* name) {
    std::string_view text(name);
    std::size_t length =
        text.size() <= kMaxNameBytes ? text.size() : qvlib::characterCut(text, 0, kMaxNameBytes);
    std::memcpy(mName, name, length);
    mName[length] = '\0';
}

void QV_Path::SetParentAndName(const FSRef& parent, const char* name) {
    FSRef folder = parent;  // `parent` may be this path's own
    StoreName(name);
    mParent = folder;
}

void QV_Path::SetFSRef(const FSRef& ref) {
    FSRef resolved = ref;
    Boolean isFolder = false;
    Boolean wasAliased = false;
    failOn(FSResolveAliasFile(&resolved, true, &isFolder, &wasAliased));
    HFSUniStr255 unicodeName{};
    FSRef parent{};
    failOn(FSGetCatalogInfo(&resolved, kFSCatInfoNone, nullptr, &unicodeName, nullptr, &parent));
    // The root has no parent: it is kept as a folder denoting itself.
    if (isZero(parent)) return SetParentAndName(resolved, "");
    char name[kMaxNameBytes + 1];
    HFSUniStrToCString(unicodeName, name, sizeof name);
    // A name without a Mac Japanese form would leave the path naming the parent folder.
    if (name[0] == '\0') fail(kQVExistTestErr);
    SetParentAndName(parent, name);
}

void QV_Path::SetFSSpec(const FSSpec& spec) {
    FSRef ref;
    if (FSpMakeFSRef(&spec, &ref) == noErr) return SetFSRef(ref);
    FSSpec folderSpec;
    const Str255 itself = {0};
    failOn(FSMakeFSSpec(spec.vRefNum, spec.parID, itself, &folderSpec));
    FSRef folder;
    failOn(FSpMakeFSRef(&folderSpec, &folder));
    char name[kMaxNameBytes + 1];
    std::memcpy(name, spec.name + 1, spec.name[0]);
    name[spec.name[0]] = '\0';
    SetParentAndName(folder, name);
}

void QV_Path::SetCurrentPath() {
    CFBundleRef bundle = CFBundleGetMainBundle();
    if (!bundle) fail(kQVExistTestErr);
    CFURLRef url = CFBundleCopyBundleURL(bundle);
    if (!url) fail(kQVExistTestErr);
    FSRef ref;
    Boolean found = CFURLGetFSRef(url, &ref);
    CFRelease(url);
    if (!found) fail(kQVExistTestErr);
    SetFSRef(ref);
}

void QV_Path::MakeSpecialPath(long folderType, long volume) {
    FSVolumeRefNum where =
        volume == 0 ? FSVolumeRefNum{kOnSystemDisk} : static_cast<FSVolumeRefNum>(volume);
    FSRef ref;
    failOn(FSFindFolder(where, static_cast<OSType>(folderType), kCreateFolder, &ref));
    SetFSRef(ref);
}

void QV_Path::SetFileName(const char* name) {
    std::vector<std::string> steps = stepsOf(name);
    // A name comes from outside as often as not: it may reach into sub-folders, never out.
    if (climbsOut(steps)) fail(kQVExistTestErr);
    if (std::strchr(name, '/')) {
        QV_Path folder;
        folder.SetParentAndName(mParent, "");
        return Walk(folder, steps);
    }
    StoreName(name);
}

void QV_Path::SetFileExtension(const char* ext) {
    if (ext[0] == '\0' || std::strcmp(ext, ".") == 0) return;
    std::string name = mName;
    std::string current;
    GetFileExtension(current);
    if (!current.empty()) name.resize(name.size() - current.size() - 1);
    if (ext[0] != '.') name += '.';
    name += ext;
    SetFileName(name.c_str());
}

void QV_Path::SetDirectory(const QV_Path& folder) {
    FSRef ref;
    folder.GetFSRef(ref, nullptr);
    mParent = ref;
}

void QV_Path::ChangeDirectory() {
    FSRef ref;
    GetFSRef(ref, nullptr);
    SetParentAndName(ref, "");
}

void QV_Path::StepUp() {
    // A folder denoting itself first takes its name in its own parent.
    if (mName[0] == '\0') SetFSRef(mParent);
    if (mName[0] == '\0') return;  // the root is its own parent
    GetDirectory(*this);
}

void QV_Path::Descend(const char* component) {
    // No folder has a longer name, so the walk cannot go through one.
    if (std::strlen(component) > kMaxNameBytes) fail(kQVFileNotFoundErr);
    FSRef folder;
    GetFSRef(folder, nullptr);
    SetParentAndName(folder, component);
}

void QV_Path::MakePath(const QV_Path& base, const char* relativePath) {
    Walk(base, stepsOf(relativePath));
}

void QV_Path::Walk(const QV_Path& base, const std::vector<std::string>& steps) {
    QV_Path working = base;
    const std::string* last = nullptr;  // the result's name, while it is still to be placed
    for (const std::string& step : steps) {
        if (last) working.Descend(last->c_str());
        last = nullptr;
        if (step == kQV_UnixParentDir)
            working.StepUp();
        else
            last = &step;
    }
    if (last) {
        FSRef folder;
        working.GetFSRef(folder, nullptr);
        working.SetParentAndName(folder, last->c_str());
    }
    *this = working;
}

void QV_Path::ResolveAlias() {
    FSRef ref;
    GetFSRef(ref, nullptr);
    SetFSRef(ref);
}

int QV_Path::GetFSRef(FSRef& ref, int* status) const {
    OSErr result = noErr;
    if (mName[0] == '\0') {
        // The folder itself, once the platform confirms that it is still there.
        result = FSGetCatalogInfo(&mParent, kFSCatInfoNone, nullptr, nullptr, nullptr, nullptr);
        if (result == noErr) ref = mParent;
    } else {
        HFSUniStr255 name{};
        CStringToHFSUniStr(mName, name);
        // An unconvertible name must not fall back to the parent folder.
        result = name.length == 0 ? static_cast<OSErr>(bdNamErr)
                                  : FSMakeFSRefUnicode(&mParent, name.length, name.unicode,
                                                       kNoEncodingHint, &ref);
        // A name longer than the file system can hold names no object there.
        if (result == errFSNameTooLong) result = fnfErr;
    }
    if (status)
        *status = result;
    else
        failOn(result);
    return result;
}

void QV_Path::GetFSSpec(FSSpec& spec) const {
    FSRef ref;
    int status = noErr;
    GetFSRef(ref, &status);
    if (status == noErr) {
        failOn(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr));
        return;
    }
    FSCatalogInfo folder{};
    failOn(FSGetCatalogInfo(&mParent, kFSCatInfoVolume | kFSCatInfoNodeID, &folder, nullptr,
                            nullptr, nullptr));
    Str255 name;
    std::size_t length = std::strlen(mName);
    name[0] = static_cast<unsigned char>(length);
    std::memcpy(name + 1, mName, length);
    OSErr made = FSMakeFSSpec(folder.volume, static_cast<SInt32>(folder.nodeID), name, &spec);
    if (made != noErr && made != fnfErr) fail(kQVExistTestErr);
}

void QV_Path::GetDirectory(QV_Path& folder) const { folder.SetFSRef(mParent); }

void QV_Path::GetFullPath(std::string& out, bool utf8) const {
    out.clear();
    if (mName[0] == '\0') return;
    UInt8 folder[kMaxPathBytes];
    if (FSRefMakePath(&mParent, folder, sizeof folder) != noErr) return;
    std::string result(reinterpret_cast<const char*>(folder));
    if (!utf8) {
        CFStringRef text =
            CFStringCreateWithCString(nullptr, result.c_str(), kCFStringEncodingUTF8);
        char converted[kMaxPathBytes];
        bool ok = text && CFStringGetCString(text, converted, sizeof converted,
                                             kCFStringEncodingMacJapanese);
        if (text) CFRelease(text);
        if (!ok) return;
        result = converted;
    }
    // The name is stored in Mac Japanese; a path in UTF-8 must be so throughout to be opened.
    std::string name = mName;
    if (utf8) QV_String(mName).GetUTF8(name);
    if (name.empty()) return;
    if (result.empty() || result.back() != '/') result += kQV_UnixFileSeparater;
    out = result + name;
}

void QV_Path::GetFileExtension(std::string& ext) const {
    const char* dot = std::strrchr(mName, '.');
    ext = dot ? dot + 1 : "";
}

void QV_Path::SetFileTypeAndCraetor(long type, long creator) {
    FSRef ref;
    int status = noErr;
    FSCatalogInfo info{};
    if (GetFSRef(ref, &status) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
        fail(kQVFileNotFoundErr);
    fileInfo(info)->fileType = static_cast<OSType>(type);
    fileInfo(info)->fileCreator = static_cast<OSType>(creator);
    if (FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info) != noErr) fail(kQVFileNotFoundErr);
}

void QV_Path::GetFileTypeAndCraetor(long* type, long* creator) const {
    FSRef ref;
    int status = noErr;
    FSCatalogInfo info{};
    if (GetFSRef(ref, &status) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
        fail(kQVFileNotFoundErr);
    if (type) *type = fileInfo(info)->fileType;
    if (creator) *creator = fileInfo(info)->fileCreator;
}

long QV_Path::GetFileType() const {
    long type = 0;
    GetFileTypeAndCraetor(&type, nullptr);
    return type;
}

long QV_Path::GetFileCreator() const {
    long creator = 0;
    GetFileTypeAndCraetor(nullptr, &creator);
    return creator;
}

short QV_Path::GetVolumeRef() const {
    FSRef ref;
    int status = noErr;
    if (GetFSRef(ref, &status) != noErr) {
        FSSpec spec;
        GetFSSpec(spec);
        return spec.vRefNum;
    }
    FSCatalogInfo info{};
    if (FSGetCatalogInfo(&ref, kFSCatInfoVolume, &info, nullptr, nullptr, nullptr) != noErr)
        fail(kQVFileInfoErr);
    return info.volume;
}

bool QV_Path::Equal(const QV_Path& other) const {
    return FSCompareFSRefs(&mParent, &other.mParent) == noErr &&
           std::strcmp(mName, other.mName) == 0;
}
