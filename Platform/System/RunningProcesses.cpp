#include "Platform/System/RunningProcesses.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {
namespace {

namespace fs = std::filesystem;

fs::path procFolder(pid_t pid) { return fs::path("/proc") / std::to_string(pid); }

std::optional<pid_t> pidOfName(const std::string& name) {
    pid_t pid = 0;
    auto [end, failed] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (failed != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

std::optional<std::string> firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
}

// The fourth field of /proc/<pid>/stat; the command name before it may hold blanks and
// parentheses, so fields are counted from the last ')'.
pid_t parentOf(const fs::path& folder) {
    std::optional<std::string> stat = firstLine(folder / "stat");
    if (!stat) return 0;
    std::size_t close = stat->rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat->substr(close + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The bundle whose Contents/Linux folder holds the program, if it is one.
std::optional<fs::path> bundleOfProgram(const fs::path& program) {
    fs::path folder = program.parent_path();
    if (folder.filename() != "Linux" || folder.parent_path().filename() != "Contents") {
        return std::nullopt;
    }
    return folder.parent_path().parent_path();
}

void takeBundleFacts(const fs::path& bundleFolder, ProcessFacts& facts) {
    std::string path = bundleFolder.string();
    Owned<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()),
        static_cast<CFIndex>(path.size()), true));
    Owned<CFBundleRef> bundle(url ? CFBundleCreate(kCFAllocatorDefault, url.get()) : nullptr);
    if (!bundle) return;
    CFBundleGetPackageInfo(bundle.get(), &facts.type, &facts.creator);
    facts.name = bundleFolder.stem().string();
}

}  // namespace

std::vector<pid_t> runningProcessIds() {
    std::vector<pid_t> pids;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", failed)) {
        if (std::optional<pid_t> pid = pidOfName(entry.path().filename().string())) {
            pids.push_back(*pid);
        }
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

std::optional<ProcessFacts> processFacts(pid_t pid) {
    fs::path folder = procFolder(pid);
    std::optional<std::string> command = firstLine(folder / "comm");
    if (!command) return std::nullopt;
    ProcessFacts facts;
    facts.name = *command;
    facts.parent = parentOf(folder);
    // Other users' programs cannot be read; they count as unbundled.
    std::error_code failed;
    fs::path program = fs::read_symlink(folder / "exe", failed);
    if (!failed) {
        facts.application = program.string();
        if (std::optional<fs::path> bundle = bundleOfProgram(program)) {
            takeBundleFacts(*bundle, facts);
            facts.application = bundle->string();
        }
    }
    return facts;
}

}  // namespace qvplat
