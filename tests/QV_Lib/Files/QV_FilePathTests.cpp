#include "QV_Lib/Files/QV_FilePath.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/LabelledCase.h"
#include "Support/QV_Lib/Files/DiskFolder.h"
#include "Support/QV_Lib/Files/StringStreams.h"

namespace {

using qvtest::DiskFolder;
using qvtest::PrintTo;
namespace fs = std::filesystem;

using QV_PathTest = DiskFolder;

QV_Path named(const char* name) {
    QV_Path path;
    path.SetFileName(name);
    return path;
}

struct ExtensionCase {
    const char* label;
    const char* name;
    const char* extension;
};

class QV_PathExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(QV_PathExtension, IsWhatFollowsTheLastDot) {
    std::string ext = "sentinel";
    named(GetParam().name).GetFileExtension(ext);
    EXPECT_EQ(ext, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(Names, QV_PathExtension,
                         ::testing::Values(ExtensionCase{"two dots", "archive.tar.gz", "gz"},
                                           ExtensionCase{"no dot", "memo", ""},
                                           ExtensionCase{"ending in a dot", "memo.", ""},
                                           ExtensionCase{"only a leading dot", ".profile",
                                                         "profile"}));

struct SetExtensionCase {
    const char* label;
    const char* name;
    const char* extension;
    const char* result;
};

class QV_PathSetExtension : public ::testing::TestWithParam<SetExtensionCase> {};

TEST_P(QV_PathSetExtension, ReplacesTheLastExtension) {
    QV_Path path = named(GetParam().name);
    path.SetFileExtension(GetParam().extension);
    EXPECT_STREQ(path.GetFileName(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Names, QV_PathSetExtension,
    ::testing::Values(SetExtensionCase{"bare over another", "memo.dat", "txt", "memo.txt"},
                      SetExtensionCase{"dotted over another", "memo.dat", ".txt", "memo.txt"},
                      SetExtensionCase{"bare on none", "memo", "txt", "memo.txt"},
                      SetExtensionCase{"dotted on none", "memo", ".txt", "memo.txt"},
                      SetExtensionCase{"only the last goes", "a.tar.gz", "bz2", "a.tar.bz2"},
                      SetExtensionCase{"empty changes nothing", "memo.dat", "", "memo.dat"},
                      SetExtensionCase{"a dot changes nothing", "memo.dat", ".", "memo.dat"}));

TEST(QV_PathName, LongNameKeepsItsFirst255BytesAndWholeCharacters) {
    EXPECT_EQ(std::string(named(std::string(300, 'n').c_str()).GetFileName()),
              std::string(255, 'n'));
    // 127 two-byte characters fill 254 bytes; the 128th would straddle byte 255.
    std::string kanji;
    for (int i = 0; i < 150; ++i) kanji += "\x8a\xbf";
    EXPECT_EQ(std::string(named(kanji.c_str()).GetFileName()), kanji.substr(0, 254))
        << "a cut must not leave half a double-byte character";
}

TEST_F(QV_PathTest, MakePathNeedsEveryFolderButTheLast) {
    fs::create_directories(root / "Contents");
    QV_Path base = existing(root);
    QV_Path path;
    path.MakePath(base, "Contents/Library");
    EXPECT_EQ(fullPath(path), (root / "Contents" / "Library").string());
    EXPECT_EQ(thrownCode([&] { path.MakePath(base, "Missing/Library"); }), -2004);
    EXPECT_EQ(thrownFrom([&] { path.MakePath(base, "Missing/Library"); }),
              "QV_Lib/Files/QV_FilePath");
}

struct RelativeCase {
    const char* label;
    const char* relative;
    const char* expected;  // below the fixture's root
};

class QV_PathRelative : public DiskFolder, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(QV_PathRelative, WalksFromTheFolderTheBaseNames) {
    fs::create_directories(root / "top" / "a");
    QV_Path base = existing(root / "top");
    QV_Path path;
    path.MakePath(base, GetParam().relative);
    EXPECT_EQ(fullPath(path), (root / GetParam().expected).string());
}

INSTANTIATE_TEST_SUITE_P(Paths, QV_PathRelative,
                         ::testing::Values(RelativeCase{"plain", "a/b", "top/a/b"},
                                           RelativeCase{"current folder skipped", "a/./b",
                                                        "top/a/b"},
                                           RelativeCase{"parent folder", "a/../b", "top/b"},
                                           RelativeCase{"trailing separator", "a/b/", "top/a/b"},
                                           RelativeCase{"empty components", "//a//b", "top/a/b"},
                                           RelativeCase{"up out of the base", "../x", "x"},
                                           RelativeCase{"ending in a parent step", "a/..", "top"}));

TEST_F(QV_PathTest, MakePathFromAFolderDenotingItselfStepsUpFromThatFolder) {
    fs::create_directories(root / "top" / "a");
    QV_Path base = existing(root / "top");
    base.ChangeDirectory();
    QV_Path path;
    path.MakePath(base, "a/b");
    EXPECT_EQ(fullPath(path), (root / "top" / "a" / "b").string());
    path.MakePath(base, "../b");
    EXPECT_EQ(fullPath(path), (root / "b").string());
}

TEST_F(QV_PathTest, MakePathMayTakeThePathItselfAsBase) {
    fs::create_directories(root / "a");
    QV_Path path = existing(root);
    path.ChangeDirectory();
    path.MakePath(path, "a/b");
    EXPECT_EQ(fullPath(path), (root / "a" / "b").string());
    path.MakePath(path, "");
    EXPECT_EQ(fullPath(path), (root / "a" / "b").string()) << "an empty walk changes nothing";
}

TEST_F(QV_PathTest, ParentStepsPastTheRootStayAtTheRoot) {
    std::string up;
    for (int i = 0; i < 60; ++i) up += "../";
    QV_Path path;
    path.MakePath(existing(root), (up + "etc").c_str());
    EXPECT_EQ(fullPath(path), "/etc");
}

TEST_F(QV_PathTest, WalkThroughANameLongerThanAnyFolderIsNotFound) {
    QV_Path path;
    std::string relative = std::string(300, 'x') + "/leaf";
    EXPECT_EQ(thrownCode([&] { path.MakePath(existing(root), relative.c_str()); }), -2004);
}

TEST_F(QV_PathTest, SetFileNameWithSeparatorsWalksFromTheContainingFolder) {
    fs::create_directories(root / "a");
    QV_Path path = inFolder(root, "memo.txt");
    path.SetFileName("a/../a/b.txt");
    EXPECT_EQ(fullPath(path), (root / "a" / "b.txt").string());
}

struct ClimbingCase {
    const char* label;
    void (*set)(QV_Path&);
};

class QV_PathClimbingName : public DiskFolder,
                            public ::testing::WithParamInterface<ClimbingCase> {};

TEST_P(QV_PathClimbingName, IsRefusedAndLeavesThePathAsItWas) {
    fs::create_directories(root / "top" / "a");
    QV_Path path = inFolder(root / "top", "memo.txt");
    QV_Path before = path;
    EXPECT_EQ(thrownCode([&] { GetParam().set(path); }), -2003);
    EXPECT_EQ(thrownFrom([&] { GetParam().set(path); }), "QV_Lib/Files/QV_FilePath");
    EXPECT_TRUE(path.Equal(before)) << "now " << fullPath(path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, QV_PathClimbingName,
    ::testing::Values(
        ClimbingCase{"parent step", [](QV_Path& p) { p.SetFileName("../x"); }},
        ClimbingCase{"down then up twice", [](QV_Path& p) { p.SetFileName("a/../../x"); }},
        ClimbingCase{"the parent itself", [](QV_Path& p) { p.SetFileName(".."); }},
        ClimbingCase{"current then parent", [](QV_Path& p) { p.SetFileName("./../x"); }},
        ClimbingCase{"extension", [](QV_Path& p) { p.SetFileExtension("/../../x"); }}));

TEST_F(QV_PathTest, NamesMayStepDownAndBackWithinTheirFolder) {
    fs::create_directories(root / "a" / "b");
    QV_Path path = inFolder(root, "memo");
    path.SetFileName("a/b/../../c");
    EXPECT_EQ(fullPath(path), (root / "c").string());
    path.SetFileName("a/b/../memo");
    EXPECT_EQ(fullPath(path), (root / "a" / "memo").string());
}

TEST_F(QV_PathTest, ChangeDirectoryDenotesTheNamedFolder) {
    fs::create_directories(root / "a");
    QV_Path path = inFolder(root, "a");
    path.ChangeDirectory();
    EXPECT_STREQ(path.GetFileName(), "");
    EXPECT_EQ(fullPath(path), "") << "a path with an empty name has an empty full path";
    FSRef ref;
    int status = 1;
    path.GetFSRef(ref, &status);
    EXPECT_EQ(status, noErr) << "the empty name resolves to the folder itself";
    EXPECT_TRUE(existing(root / "a").Equal(inFolder(root, "a")));

    QV_Path missing = inFolder(root, "missing");
    EXPECT_EQ(thrownCode([&] { missing.ChangeDirectory(); }), -2004);
}

TEST_F(QV_PathTest, GetFSRefReportsOrThrows) {
    QV_Path missing = inFolder(root, "missing");
    FSRef ref;
    int status = 12345;
    EXPECT_EQ(missing.GetFSRef(ref, &status), fnfErr);
    EXPECT_EQ(status, fnfErr);
    EXPECT_EQ(thrownCode([&] { missing.GetFSRef(ref, nullptr); }), -2004);
    QV_Path unset;
    EXPECT_EQ(thrownCode([&] { unset.GetFSRef(ref, nullptr); }), -2003)
        << "an all-zero parent is a failure to resolve, not a missing file";
}

TEST_F(QV_PathTest, EqualComparesTheFolderAndTheExactName) {
    fs::create_directories(root / "a");
    QV_Path direct = inFolder(root, "memo");
    QV_Path walked;
    walked.MakePath(existing(root / "a"), "../memo");
    EXPECT_TRUE(direct.Equal(walked)) << "one folder reached two ways";
    EXPECT_FALSE(direct.Equal(inFolder(root, "Memo"))) << "case matters";
    EXPECT_FALSE(direct.Equal(inFolder(root / "a", "memo")));
}

TEST_F(QV_PathTest, SetFSRefFollowsAliasesToTheirEnd) {
    write(root / "target", "x");
    fs::create_symlink(root / "target", root / "link1");
    fs::create_symlink(root / "link1", root / "link2");
    QV_Path path = existing(root);  // FSPathMakeRef follows links itself, so go by name
    path.ChangeDirectory();
    path.SetFileName("link2");
    path.ResolveAlias();
    EXPECT_STREQ(path.GetFileName(), "target");
}

TEST_F(QV_PathTest, FSSpecRoundTripsExistingAndMissingObjects) {
    write(root / "here", "x");
    for (const char* name : {"here", "not-yet"}) {
        QV_Path path = inFolder(root, name);
        FSSpec spec{};
        path.GetFSSpec(spec);
        QV_Path back;
        back.SetFSSpec(spec);
        EXPECT_TRUE(back.Equal(path)) << name << " came back as " << fullPath(back);
        EXPECT_EQ(back.GetVolumeRef(), path.GetVolumeRef());
    }
}

TEST_F(QV_PathTest, GetDirectoryNamesTheParentFolder) {
    fs::create_directories(root / "a");
    QV_Path folder;
    inFolder(root / "a", "memo").GetDirectory(folder);
    EXPECT_TRUE(folder.Equal(existing(root / "a")));
}

TEST_F(QV_PathTest, FullPathInMacJapaneseConvertsTheFolderPart) {
    const char* folderUTF8 = "\xe3\x83\xa1\xe3\x83\xa2";  // メモ
    fs::create_directories(root / folderUTF8);
    QV_Path path = inFolder(root / folderUTF8, "a.txt");
    std::string sjis;
    path.GetFullPath(sjis, false);
    EXPECT_EQ(sjis, root.string() + "/\x83\x81\x83\x82/a.txt");
}

TEST_F(QV_PathTest, FullPathIsWhollyInTheEncodingAskedAndOpensTheFile) {
    const char* folderUTF8 = "\xe3\x83\xa1\xe3\x83\xa2";  // メモ
    fs::create_directories(root / folderUTF8);
    write(root / folderUTF8 / "\xe6\x97\xa5\xe8\xa8\x98.txt", "diary");  // 日記.txt
    QV_Path path = inFolder(root / folderUTF8, "\x93\xfa\x8b\x4c.txt");

    std::string utf8;
    path.GetFullPath(utf8, true);
    EXPECT_EQ(utf8, (root / folderUTF8 / "\xe6\x97\xa5\xe8\xa8\x98.txt").string());
    EXPECT_EQ(read(utf8), "diary");
    std::string sjis;
    path.GetFullPath(sjis, false);
    EXPECT_EQ(sjis, root.string() + "/\x83\x81\x83\x82/\x93\xfa\x8b\x4c.txt");
}

TEST_F(QV_PathTest, NameWithoutAMacJapaneseFormIsNotTakenForItsFolder) {
    write(root / "caf\xc3\xa9", "x");  // é has no Mac Japanese form
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((root / "caf\xc3\xa9").c_str()), &ref,
                            nullptr),
              noErr);
    QV_Path path;
    EXPECT_EQ(thrownCode([&] { path.SetFSRef(ref); }), -2003);
}

TEST_F(QV_PathTest, TypeAndCreatorOfAMissingObjectThrowNotFound) {
    QV_Path missing = inFolder(root, "missing");
    EXPECT_EQ(thrownCode([&] { missing.SetFileTypeAndCraetor('TEXT', 'QVTX'); }), -2004);
    EXPECT_EQ(thrownCode([&] { missing.GetFileType(); }), -2004);
}

TEST_F(QV_PathTest, TypeAndCreatorRoundTripWhereTheFileSystemKeepsThem) {
    write(root / "memo", "x");
    QV_Path path = inFolder(root, "memo");
    path.SetFileTypeAndCraetor('TEXT', 'QVTX');
    if (path.GetFileType() == 0) GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(path.GetFileType(), 'TEXT');
    EXPECT_EQ(path.GetFileCreator(), 'QVTX');
}

TEST_F(QV_PathTest, MakeSpecialPathFindsAndMakesTheUsersFolders) {
    fs::path documents = fs::path(std::getenv("HOME")) / "Documents";
    fs::remove_all(documents);
    QV_Path path;
    path.MakeSpecialPath('docs', 0);
    EXPECT_TRUE(fs::is_directory(documents)) << "a missing special folder is made";
    EXPECT_TRUE(path.Equal(existing(documents)));
    EXPECT_EQ(thrownCode([&] { path.MakeSpecialPath('none', 0); }), -2004)
        << "the platform knows no folder of that type";
}

}  // namespace
