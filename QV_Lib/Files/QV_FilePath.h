#pragma once
// A file-system location that may or may not exist yet: the reference of an existing parent
// folder plus a Mac Japanese name of at most 255 bytes. An empty name denotes the parent
// folder itself. A plain value, copied by its bytes. Failures are thrown with the source file
// "QV_Lib/Files/QV_FilePath": -2004 for a missing object that must exist, -2003 for another
// failure to resolve, -2022 for a volume that cannot be read.

#include <string>
#include <vector>

#include "Platform/Files/Files.h"

inline constexpr const char* kQV_UnixFileSeparater = "/";
inline constexpr const char* kQV_UnixCurrentDir = ".";
inline constexpr const char* kQV_UnixParentDir = "..";

class QV_Path {
public:
    enum : int { kMaxNameBytes = 255 };

    void SetFSRef(const FSRef& ref);
    void SetFSSpec(const FSSpec& spec);
    // The main bundle, the host application's package.
    void SetCurrentPath();
    // The special folder of that type, on the system volume when `volume` is 0; made if
    // missing.
    void MakeSpecialPath(long folderType, long volume);
    // A name holding "/" is a relative path from the folder holding this path, which may
    // reach into sub-folders but never above that folder (-2003); a longer name is cut to 255
    // bytes without splitting a double-byte character.
    void SetFileName(const char* name);
    void SetFileExtension(const char* ext);
    void SetDirectory(const QV_Path& folder);
    // The path now denotes the folder it named, which must exist.
    void ChangeDirectory();
    // This path becomes `relativePath` ("/"-separated, "." and ".." allowed) from the folder
    // that `base` names; every component but the last must exist. `base` may be *this.
    void MakePath(const QV_Path& base, const char* relativePath);
    void ResolveAlias();
    void SetFileTypeAndCraetor(long type, long creator);

    // With `status` null a failure throws; otherwise the status is stored and nothing thrown.
    // A name longer than the file system holds is not found (fnfErr, -2004).
    int GetFSRef(FSRef& ref, int* status) const;
    void GetFSSpec(FSSpec& spec) const;
    void GetDirectory(QV_Path& folder) const;
    // The parent's POSIX path, "/", the name, all in UTF-8 or all in Mac Japanese. Empty for
    // an empty name or a part that cannot be made.
    void GetFullPath(std::string& out, bool utf8) const;
    void GetFileExtension(std::string& ext) const;
    void GetFileTypeAndCraetor(long* type, long* creator) const;
    long GetFileType() const;
    long GetFileCreator() const;
    short GetVolumeRef() const;
    bool Equal(const QV_Path& other) const;

    const char* GetFileName() const { return mName; }
    const FSRef& GetParentRef() const { return mParent; }

    static void CStringToHFSUniStr(const char* name, HFSUniStr255& out);
    static void HFSUniStrToCString(const HFSUniStr255& in, char* out, int size);
    static void HFSUniStrToString(const HFSUniStr255& in, std::string& out);

private:
    void SetParentAndName(const FSRef& parent, const char* name);
    void StoreName(const char* name);
    void StepUp();
    void Descend(const char* component);
    // This path becomes where `steps` ("..", or a name to enter) lead from the folder that
    // `base` names; the last step, unless "..", is the result's name.
    void Walk(const QV_Path& base, const std::vector<std::string>& steps);

    char mName[kMaxNameBytes + 1] = {};
    FSRef mParent = {};
};
