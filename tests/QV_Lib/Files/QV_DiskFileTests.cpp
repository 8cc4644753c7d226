#include "QV_Lib/Files/QV_DiskFile.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/LabelledCase.h"
#include "Support/QV_Lib/Files/DiskFolder.h"
#include "Support/QV_Lib/Files/StringStreams.h"

namespace {

using qvtest::DiskFolder;
using qvtest::PrintTo;
namespace fs = std::filesystem;

using QV_DiskFileTest = DiskFolder;

TEST_F(QV_DiskFileTest, WrittenValuesReadBackThroughTheDisk) {
    QV_Path path = inFolder(root, "memo.dat");
    {
        QV_DiskFile file;
        EXPECT_EQ(file.GetFileRef(), -1);
        file.OpenForWrite(path, 'QVTX', 'TEXT');
        EXPECT_GE(file.GetFileRef(), 0);
        file.WriteInteger(0x01020304);
        file.WriteString("memo");
        file.Write("a\r\nb", 4);
        file.Close();
        EXPECT_EQ(file.GetFileRef(), -1);
        EXPECT_EQ(file.GetMode(), 0);
    }
    EXPECT_EQ(read(root / "memo.dat"), std::string("\x04\x03\x02\x01\x04\0\0\0memoa\r\nb", 16));

    QV_DiskFile file;
    file.OpenForRead(path);
    EXPECT_EQ(file.GetSize(), 16);
    EXPECT_EQ(file.ReadInteger(), 0x01020304);
    EXPECT_EQ(file.ReadString(), "memo");
    std::string line;
    EXPECT_EQ(file.ReadLine(line), 1);
    EXPECT_EQ(line, "a");
    EXPECT_EQ(file.ReadLine(line), 1);
    EXPECT_EQ(file.ReadLine(line), -1);
    EXPECT_EQ(thrownCode([&] { file.ReadChar(); }), -2008);
}

TEST_F(QV_DiskFileTest, OpenForWriteDropsTheOldContentsBeforeTheFirstWrite) {
    write(root / "memo", "old contents");
    QV_DiskFile file;
    file.OpenForWrite(inFolder(root, "memo"), 'QVTX', 'TEXT');
    EXPECT_EQ(read(root / "memo"), "");
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(read(root / "memo"), "new");
}

TEST_F(QV_DiskFileTest, OpenForAppendWritesAfterTheLastByteOrCreatesTheFile) {
    write(root / "log", "one");
    QV_Path existing = inFolder(root, "log");
    existing.SetFileTypeAndCraetor('LOGF', 'OLDC');
    QV_DiskFile file;
    file.OpenForAppend(existing, 'QVTX', 'TEXT');
    EXPECT_EQ(file.GetPos(), 3);
    file.Write("two", 3);
    file.Close();
    EXPECT_EQ(read(root / "log"), "onetwo");
    EXPECT_EQ(existing.GetFileCreator(), 'OLDC') << "an appended file keeps its own creator";

    QV_Path missing = inFolder(root, "new-log");
    file.OpenForAppend(missing, 'QVTX', 'TEXT');
    file.Write("x", 1);
    file.Close();
    EXPECT_EQ(read(root / "new-log"), "x");
    EXPECT_EQ(missing.GetFileType(), 'TEXT');
    EXPECT_EQ(missing.GetFileCreator(), 'QVTX');
}

struct BadOpenCase {
    const char* label;
    std::string name;  // in the fixture's root; "folder" is a folder there
    int code;
};

class QV_DiskFileBadOpen : public DiskFolder, public ::testing::WithParamInterface<BadOpenCase> {};

TEST_P(QV_DiskFileBadOpen, ThrowsThePartsCodeAndStaysClosed) {
    fs::create_directories(root / "folder");
    QV_Path path = inFolder(root, GetParam().name.c_str());
    QV_DiskFile file;
    EXPECT_EQ(thrownCode([&] { file.OpenForRead(path); }), GetParam().code);
    EXPECT_EQ(file.GetMode(), 0);
    EXPECT_EQ(file.GetFileRef(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, QV_DiskFileBadOpen,
    ::testing::Values(BadOpenCase{"missing file", "missing", -2004},
                      BadOpenCase{"a folder", "folder", -2002},
                      BadOpenCase{"name of 300 bytes", std::string(300, 'n'), -2004},
                      BadOpenCase{"missing in a sub-folder", "folder/../folder/nope", -2004}));

TEST_F(QV_DiskFileTest, OpeningAnOpenFileThrowsAlreadyOpen) {
    write(root / "memo", "x");
    QV_DiskFile file;
    file.OpenForRead(inFolder(root, "memo"));
    EXPECT_EQ(thrownCode([&] { file.OpenForRead(inFolder(root, "memo")); }), -2001);
    EXPECT_EQ(thrownCode([&] { file.OpenForWrite(inFolder(root, "other"), 0, 0); }), -2001);
    EXPECT_EQ(thrownFrom([&] { file.OpenForAppend(inFolder(root, "other"), 0, 0); }),
              "QV_Lib/Files/QV_DiskFile");
    EXPECT_FALSE(fs::exists(root / "other"));
}

TEST_F(QV_DiskFileTest, ExistReportsFoldersAndMissingObjects) {
    fs::create_directories(root / "folder");
    write(root / "file", "x");
    bool isDirectory = false;
    EXPECT_TRUE(QV_DiskFile::Exist(inFolder(root, "folder"), &isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_TRUE(QV_DiskFile::Exist(inFolder(root, "file"), &isDirectory));
    EXPECT_FALSE(isDirectory);
    isDirectory = true;
    EXPECT_FALSE(QV_DiskFile::Exist(inFolder(root, "missing"), &isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_EQ(thrownCode([] { QV_DiskFile::Exist(QV_Path(), nullptr); }), -2003);
}

TEST_F(QV_DiskFileTest, ANameTooLongForTheFileSystemNamesNothing) {
    // 127 kanji fill 254 Mac Japanese bytes, which a path holds, and 381 bytes of UTF-8,
    // which no folder here does.
    std::string kanji;
    for (int i = 0; i < 127; ++i) kanji += "\x8a\xbf";
    QV_Path path = inFolder(root, kanji.c_str());
    bool isDirectory = true;
    EXPECT_FALSE(QV_DiskFile::Exist(path, &isDirectory));
    EXPECT_FALSE(isDirectory);
    FSRef ref;
    int status = noErr;
    EXPECT_EQ(path.GetFSRef(ref, &status), fnfErr);
    EXPECT_EQ(thrownCode([&] { QV_DiskFile().OpenForRead(path); }), -2004);
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::Create(path, 0, 0, nullptr); }), -2005)
        << "what cannot be named cannot be made either";
}

TEST_F(QV_DiskFileTest, CreateDirectoryReplacesAFileOrAnEmptyFolderButNotAFullOne) {
    write(root / "was-file", "x");
    fs::create_directories(root / "was-empty");
    fs::create_directories(root / "full");
    write(root / "full" / "inside", "x");
    for (const char* name : {"was-file", "was-empty", "fresh"}) {
        QV_DiskFile::CreateDirectory(inFolder(root, name), nullptr);
        EXPECT_TRUE(fs::is_directory(root / name)) << name;
    }
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::CreateDirectory(inFolder(root, "full"), nullptr); }),
              -2006);
    EXPECT_TRUE(fs::exists(root / "full" / "inside"));
}

TEST_F(QV_DiskFileTest, CreateNeverDeletesTheFolderAPathDenotes) {
    fs::create_directories(root / "folder");
    QV_Path folder = inFolder(root, "folder");
    folder.ChangeDirectory();
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::Create(folder, 'QVTX', 'TEXT', nullptr); }), -2005);
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::CreateDirectory(folder, nullptr); }), -2018);
    EXPECT_TRUE(fs::is_directory(root / "folder"));
}

TEST_F(QV_DiskFileTest, RemoveDirectoryRemovesOnlyEmptyFolders) {
    fs::create_directories(root / "empty");
    fs::create_directories(root / "full");
    write(root / "full" / "inside", "x");
    write(root / "file", "x");
    QV_DiskFile::RemoveDirectory(inFolder(root, "empty"));
    EXPECT_FALSE(fs::exists(root / "empty"));
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::RemoveDirectory(inFolder(root, "missing")); }), -2004);
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::RemoveDirectory(inFolder(root, "full")); }), -2019);
    EXPECT_EQ(thrownCode([&] { QV_DiskFile::RemoveDirectory(inFolder(root, "file")); }), -2019);
    EXPECT_TRUE(fs::exists(root / "file")) << "a file is not a folder to remove";
}

TEST_F(QV_DiskFileTest, RemoveAndRenameLeaveMissingFilesAlone) {
    write(root / "old", "x");
    QV_DiskFile::RemoveFile(inFolder(root, "missing"));
    QV_Path path = inFolder(root, "old");
    EXPECT_TRUE(QV_DiskFile::RenameFile(path, "new"));
    EXPECT_STREQ(path.GetFileName(), "new");
    EXPECT_EQ(read(root / "new"), "x");
    QV_Path missing = inFolder(root, "missing");
    EXPECT_FALSE(QV_DiskFile::RenameFile(missing, "other"));
    EXPECT_STREQ(missing.GetFileName(), "missing");
    EXPECT_FALSE(QV_DiskFile::RenameFile(path, "a/b")) << "a name holding a separator";
    for (const char* climbing : {"../x", "..", "a/../../x"}) {
        EXPECT_FALSE(QV_DiskFile::RenameFile(path, climbing)) << climbing;
        EXPECT_STREQ(path.GetFileName(), "new") << climbing;
    }
    EXPECT_FALSE(fs::exists(root.parent_path() / "x"));
    QV_DiskFile::RemoveFile(path);
    EXPECT_FALSE(fs::exists(root / "new"));
}

TEST_F(QV_DiskFileTest, CloseWritesPendingBytesAndSeeksWithinTheFile) {
    QV_Path path = inFolder(root, "data");
    QV_DiskFile file;
    file.OpenForWrite(path, 0, 0);
    std::string block(5000, 'a');
    file.Write(block.data(), 5000);
    EXPECT_EQ(file.GetPos(), 5000);
    file.SetPos(1);
    file.Write("b", 1);
    file.Close();
    file.Close();  // closing twice does nothing
    std::string expected = block;
    expected[1] = 'b';
    EXPECT_EQ(read(root / "data"), expected);
}

}  // namespace
