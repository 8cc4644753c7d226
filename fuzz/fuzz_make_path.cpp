// Relative paths walked from a small tree in a temporary folder of the target's own. A walk
// must end in a path or a file error, never a crash; a walk without ".." must stay inside the
// tree, and the same text given as a name never leads out of it; a result's name fits its 255
// bytes. Anything made for a result inside the tree is removed again, and nothing is made
// outside it.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "QV_Lib/Files/QV_DiskFile.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

namespace fs = std::filesystem;

void require(bool condition) {
    if (!condition) std::abort();
}

struct Tree {
    fs::path root;
    QV_Path base;
};

const std::string kTreePrefix = "fuzz_make_path.";

// libFuzzer ends without running exit handlers, so a tree outlives its run; the trees of
// processes that are gone are removed at the next start.
void removeAbandonedTrees() {
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kTreePrefix, 0) != 0) continue;
        pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + kTreePrefix.size()));
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path());
    }
}

const Tree& tree() {
    static const Tree made = [] {
        removeAbandonedTrees();
        Tree t;
        t.root = fs::temp_directory_path() / (kTreePrefix + std::to_string(getpid()));
        fs::remove_all(t.root);
        fs::create_directories(t.root / "a" / "b");
        fs::create_directories(t.root / "Contents" / "Library");
        std::ofstream(t.root / "a" / "file.txt") << "x";
        FSRef ref;
        require(FSPathMakeRef(reinterpret_cast<const UInt8*>(t.root.c_str()), &ref, nullptr) ==
                noErr);
        t.base.SetFSRef(ref);
        t.base.ChangeDirectory();
        return t;
    }();
    return made;
}

bool climbs(const std::string& relative) {
    std::size_t at = 0;
    while ((at = relative.find("..", at)) != std::string::npos) {
        bool starts = at == 0 || relative[at - 1] == '/';
        bool ends = at + 2 == relative.size() || relative[at + 2] == '/';
        if (starts && ends) return true;
        at += 2;
    }
    return false;
}

bool insideTree(const std::string& full) {
    return full.compare(0, tree().root.string().size(), tree().root.string()) == 0;
}

void makeAndRemove(const QV_Path& path, const std::string& full) {
    std::string inside = tree().root.string() + "/";
    if (full.compare(0, inside.size(), inside) != 0) return;
    if (QV_DiskFile::Exist(path, nullptr)) return;
    QV_DiskFile::Create(path, 'QVTX', 'TEXT', nullptr);
    require(QV_DiskFile::Exist(path, nullptr));
    QV_DiskFile::RemoveFile(path);
    require(!QV_DiskFile::Exist(path, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string relative(reinterpret_cast<const char*>(data), size);
    relative.resize(std::strlen(relative.c_str()));
    auto check = [&](auto walk) {
        QV_Path path;
        try {
            bool confined = walk(path);
            require(std::strlen(path.GetFileName()) <= QV_Path::kMaxNameBytes);
            std::string full;
            path.GetFullPath(full, true);
            if (confined && !full.empty()) require(insideTree(full));
            makeAndRemove(path, full);
        } catch (const QV_Error& error) {
            require(error.mErrorCode <= -2000 && error.mErrorCode >= -2022);
        }
    };
    check([&](QV_Path& path) {
        path.MakePath(tree().base, relative.c_str());
        return !climbs(relative);
    });
    check([&](QV_Path& path) {
        path = tree().base;
        path.SetFileName(relative.c_str());
        return true;
    });
    return 0;
}
