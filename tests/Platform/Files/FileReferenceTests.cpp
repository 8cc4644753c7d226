#include <unistd.h>

#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

TEST(FSPathMakeRef, NamesTheObjectAndGivesItsPathBack) {
    fs::create_directory(home() / "folder");
    writeFile(home() / "folder" / "memo.txt", "x");
    FSRef ref = sentinel<FSRef>();
    Boolean isDirectory = 2;
    std::string path = (home() / "folder" / "memo.txt").string();
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isDirectory),
              noErr);
    EXPECT_FALSE(isDirectory);
    EXPECT_EQ(pathOf(ref), fs::canonical(path).string());

    std::string folder = (home() / "folder").string();
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isDirectory),
              noErr);
    EXPECT_TRUE(isDirectory);
}

TEST(FSPathMakeRef, MissingPathIsFileNotFoundAndLeavesTheReference) {
    FSRef ref = sentinel<FSRef>();
    std::string missing = (home() / "nothing").string();
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(missing.c_str()), &ref, nullptr),
              fnfErr);
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(""), &ref, nullptr), fnfErr);
    EXPECT_TRUE(untouched(ref));
}

TEST(FSRefMakePath, RefusesABufferTooSmallForThePath) {
    FSRef ref = refTo(home());
    std::string expected = fs::canonical(home()).string();
    std::string buffer(expected.size(), '#');
    EXPECT_EQ(FSRefMakePath(&ref, reinterpret_cast<UInt8*>(buffer.data()),
                            static_cast<UInt32>(buffer.size())),
              errFSBadBuffer);
    EXPECT_EQ(buffer, std::string(expected.size(), '#')) << "nothing written on failure";
    buffer.assign(expected.size() + 1, '#');
    EXPECT_EQ(FSRefMakePath(&ref, reinterpret_cast<UInt8*>(buffer.data()),
                            static_cast<UInt32>(buffer.size())),
              noErr);
    EXPECT_STREQ(buffer.c_str(), expected.c_str());
}

TEST(FSMakeFSRefUnicode, FindsAJapaneseNameStoredAsUTF8) {
    writeFile(home() / "日本語のメモ.txt", "x");
    FSRef found = sentinel<FSRef>();
    ASSERT_EQ(makeRef(refTo(home()), "日本語のメモ.txt", found), noErr);
    EXPECT_TRUE(sameObject(found, refTo(home() / "日本語のメモ.txt")));
}

TEST(FSMakeFSRefUnicode, MissingObjectAndMissingFolderAreDistinct) {
    FSRef found = sentinel<FSRef>();
    EXPECT_EQ(makeRef(refTo(home()), "missing", found), fnfErr);
    writeFile(home() / "plain", "x");
    EXPECT_EQ(makeRef(refTo(home() / "plain"), "child", found), dirNFErr)
        << "a file is no folder to look in";
    EXPECT_TRUE(untouched(found));
}

TEST(FSMakeFSRefUnicode, RefusesNamesThatAreNotOneEntry) {
    const std::u16string kLoneSurrogate(1, u'\xD800');
    struct Case {
        const char* label;
        std::u16string name;
        OSErr expected;
    } cases[] = {
        {"empty", u"", errFSMissingName},
        {"slash", u"a/b", bdNamErr},
        {"dot", u".", bdNamErr},
        {"dot dot", u"..", bdNamErr},
        {"NUL", std::u16string(u"a\0b", 3), bdNamErr},
        {"lone surrogate", kLoneSurrogate, bdNamErr},
        {"256 bytes", std::u16string(256, u'a'), errFSNameTooLong},
        {"86 kana, 258 bytes", std::u16string(86, u'あ'), errFSNameTooLong},
    };
    fs::create_directory(home() / "a");
    writeFile(home() / "a" / "b", "x");
    FSRef folder = refTo(home());
    for (const Case& c : cases) {
        FSRef found = sentinel<FSRef>();
        EXPECT_EQ(FSMakeFSRefUnicode(&folder, c.name.size(), units(c.name), 0, &found), c.expected)
            << c.label;
        EXPECT_TRUE(untouched(found)) << c.label;
    }
}

TEST(FSMakeFSRefUnicode, AcceptsTheLongestName) {
    std::string name(255, 'n');
    writeFile(home() / name, "x");
    FSRef found;
    EXPECT_EQ(makeRef(refTo(home()), name, found), noErr);
}

TEST(FSCompareFSRefs, SameFolderThroughDifferentPathsIsEqual) {
    fs::create_directories(home() / "a" / "b");
    fs::create_directory_symlink(home() / "a", home() / "link");
    FSRef direct = refTo(home() / "a");
    FSRef throughParent = refTo(home() / "a" / "b" / "..");
    FSRef throughLink = refTo(home() / "link");
    EXPECT_EQ(FSCompareFSRefs(&direct, &throughParent), noErr);
    EXPECT_EQ(FSCompareFSRefs(&direct, &throughLink), noErr);
    FSRef other = refTo(home() / "a" / "b");
    EXPECT_EQ(FSCompareFSRefs(&direct, &other), errFSRefsDifferent);
}

TEST(FSCompareFSRefs, RefusesReferencesThePlatformDidNotMake) {
    FSRef real = refTo(home());
    FSRef garbage = garbageRef();
    FSRef zero{};
    EXPECT_EQ(FSCompareFSRefs(&real, &garbage), errFSBadFSRef);
    EXPECT_EQ(FSCompareFSRefs(&zero, &real), errFSBadFSRef);
    EXPECT_EQ(FSCompareFSRefs(&real, nullptr), paramErr);
}

TEST(FileReference, IsAPlainValueThatSurvivesACopyOfItsBytes) {
    writeFile(home() / "memo", "x");
    FSRef original = refTo(home() / "memo");
    unsigned char stored[sizeof(FSRef)];
    std::memcpy(stored, &original, sizeof stored);
    FSRef copy;
    std::memcpy(&copy, stored, sizeof copy);
    EXPECT_EQ(pathOf(copy), fs::canonical(home() / "memo").string());
    EXPECT_TRUE(sameObject(copy, original));
}

TEST(FileReference, NoLongerResolvesWhenItsObjectIsReplacedBehindIt) {
    writeFile(home() / "memo", "old");
    FSRef ref = refTo(home() / "memo");
    writeFile(home() / "other", "new");
    fs::rename(home() / "other", home() / "memo");
    UInt8 path[4096];
    EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), fnfErr)
        << "another file now stands at the path";
    fs::remove(home() / "memo");
    EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), fnfErr);
}

TEST(FileReference, BadReferencesAreRefusedByEveryCall) {
    FSRef garbage = garbageRef();
    UInt8 path[64];
    FSCatalogInfo info;
    FSIORefNum fork;
    EXPECT_EQ(FSRefMakePath(&garbage, path, sizeof path), errFSBadFSRef);
    EXPECT_EQ(FSGetCatalogInfo(&garbage, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr),
              errFSBadFSRef);
    EXPECT_EQ(FSDeleteObject(&garbage), errFSBadFSRef);
    EXPECT_EQ(FSOpenFork(&garbage, 0, nullptr, fsRdPerm, &fork), errFSBadFSRef);
    EXPECT_EQ(createFile(garbage, "child"), errFSBadFSRef);
}

}  // namespace
