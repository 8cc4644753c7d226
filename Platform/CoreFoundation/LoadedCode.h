#pragma once
// A bundle's executable mapped into the process. Private to Platform/.

#include <filesystem>
#include <memory>
#include <string>

namespace qvplat {

// The code of one executable, loaded with dlopen after its header is checked and unloaded
// when the object goes. Its symbols stay its own: they resolve nothing of another's.
class LoadedCode {
public:
    // The code of `file`; null, with the reason (which names the file), when it cannot be
    // loaded.
    static std::unique_ptr<LoadedCode> load(const std::filesystem::path& file, std::string* why);
    ~LoadedCode();
    LoadedCode(const LoadedCode&) = delete;
    LoadedCode& operator=(const LoadedCode&) = delete;

    // The function this executable itself exports under the plain name `name`; null, with
    // the reason, for a name it does not export as a function (a hidden one, data, or a
    // function of a library it uses).
    void* function(const std::string& name, std::string* why) const;

private:
    explicit LoadedCode(void* handle) : handle_(handle) {}

    void* handle_;
};

}  // namespace qvplat
