#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

// A reference to the link itself, not to what it names.
FSRef linkRef(const fs::path& link) {
    FSRef ref{};
    EXPECT_EQ(makeRef(refTo(link.parent_path()), link.filename().string(), ref), noErr);
    return ref;
}

TEST(FSResolveAliasFile, FollowsLinksAsFarAsAsked) {
    fs::create_directory(home() / "folder");
    writeFile(home() / "folder" / "target", "x");
    fs::create_symlink("folder/target", home() / "relative");
    fs::create_symlink(home() / "relative", home() / "chain");
    fs::create_directory_symlink(home() / "folder", home() / "folderAlias");
    struct Case {
        const char* label;
        const char* start;
        Boolean chains;
        const char* expected;
        Boolean folder;
        Boolean aliased;
    } cases[] = {
        {"a plain file", "folder/target", true, "folder/target", false, false},
        {"a relative link", "relative", true, "folder/target", false, true},
        {"a chain, to its end", "chain", true, "folder/target", false, true},
        {"a chain, one step", "chain", false, "relative", false, true},
        {"a link to a folder", "folderAlias", true, "folder", true, true},
    };
    for (const Case& c : cases) {
        FSRef ref = linkRef(home() / c.start);
        Boolean isFolder = 7;
        Boolean wasAliased = 7;
        ASSERT_EQ(FSResolveAliasFile(&ref, c.chains, &isFolder, &wasAliased), noErr) << c.label;
        EXPECT_EQ(pathOf(ref), (fs::canonical(home()) / c.expected).string()) << c.label;
        EXPECT_EQ(isFolder, c.folder) << c.label;
        EXPECT_EQ(wasAliased, c.aliased) << c.label;
    }
}

TEST(FSResolveAliasFile, BrokenAndLoopingChainsFailAndKeepTheReference) {
    fs::create_symlink(home() / "nowhere", home() / "dangling");
    fs::create_symlink(home() / "loopB", home() / "loopA");
    fs::create_symlink(home() / "loopA", home() / "loopB");
    fs::create_symlink("self", home() / "self");
    for (const char* name : {"dangling", "loopA", "self"}) {
        FSRef ref = linkRef(home() / name);
        FSRef before = ref;
        Boolean isFolder = 7;
        EXPECT_EQ(FSResolveAliasFile(&ref, true, &isFolder, nullptr), fnfErr) << name;
        EXPECT_EQ(std::memcmp(&ref, &before, sizeof ref), 0) << name;
        EXPECT_EQ(isFolder, 7) << name;
    }
}

TEST(FSResolveAliasFile, LinkThroughParentFoldersNamesTheRealFolder) {
    fs::create_directories(home() / "a" / "b");
    writeFile(home() / "a" / "memo", "x");
    fs::create_directory_symlink(home() / "a" / "b", home() / "bLink");
    fs::create_symlink("bLink/../memo", home() / "tricky");
    FSRef ref = linkRef(home() / "tricky");
    ASSERT_EQ(FSResolveAliasFile(&ref, true, nullptr, nullptr), noErr);
    EXPECT_EQ(pathOf(ref), (fs::canonical(home()) / "a" / "memo").string())
        << "'..' after a link leaves the folder the link names";
}

}  // namespace
