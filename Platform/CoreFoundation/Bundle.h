#pragma once
// The record behind CFBundleRef. Private to Platform/.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/LoadedCode.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

// A folder holding Contents/Info.plist, Contents/Linux/<executable> and Contents/Resources.
// Bundles are uniqued by folder and live as long as the process, so Get results stay valid.
class Bundle final : public Object {
public:
    static constexpr CFTypeID kTypeID = kBundleTypeID;

    // The bundle of an existing folder, made on first use; null for anything else.
    static Bundle* forFolder(const std::filesystem::path& folder);
    // QV_MAIN_BUNDLE's folder when set, else the bundle whose Contents/Linux holds the
    // running program, else the program's folder.
    static Bundle* main();
    static Bundle* withIdentifier(CFStringRef identifier);
    // <bundle> for a program at <bundle>/Contents/Linux/<name>, else the program's folder.
    static std::filesystem::path folderOfProgram(const std::filesystem::path& program);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path resourcesFolder() const { return folder_ / "Contents" / "Resources"; }
    std::optional<std::filesystem::path> executable() const;
    // The executable when its header fits this process; nothing, with the reason, otherwise.
    std::optional<std::filesystem::path> loadableExecutable(std::string* why) const;
    // The executable's code, loaded on first use; null, with the reason, when it cannot be.
    LoadedCode* loadCode(std::string* why);
    void unloadCode() { code_.reset(); }
    // Never null: a bundle without a readable Info.plist has an empty one.
    CFDictionaryRef infoDictionary() const { return info_.get(); }
    CFTypeRef infoValue(CFStringRef key) const;
    // The value InfoPlist.strings gives the key for the user's languages, else the info
    // dictionary's.
    CFTypeRef localizedInfoValue(CFStringRef key);
    CFStringRef identifier() const;
    // Names of the .lproj folders, without the extension.
    const std::vector<std::string>& localizations() const { return localizations_; }

    // Where localized things are searched, in order: the .lproj folders that serve the
    // user's languages, the development region's, then the unlocalized Resources folder.
    std::vector<std::filesystem::path> searchFolders() const;
    std::optional<std::filesystem::path> resource(const std::string& fileName,
                                                  const std::string& subFolder) const;
    // The text of `key` in table `table`, searched through searchFolders(); borrowed, or null.
    CFStringRef localizedString(CFStringRef key, const std::string& table);

    std::u16string description() const override;

private:
    explicit Bundle(std::filesystem::path folder);
    static std::map<std::string, Bundle*>& registry();
    // The table of a .strings file, read once; null for a missing or unreadable file.
    CFDictionaryRef table(const std::filesystem::path& file);
    // Why executable() found nothing, for a message.
    std::string missingExecutable() const;

    std::filesystem::path folder_;
    Owned<CFDictionaryRef> info_;
    std::vector<std::string> localizations_;
    std::optional<std::filesystem::path> runningProgram_;
    std::map<std::string, Owned<CFDictionaryRef>> tables_;
    std::unique_ptr<LoadedCode> code_;
};

inline Bundle* bundleCast(CFTypeRef ref) { return mutableObjectCast<Bundle>(ref); }

}  // namespace qvplat
