#include "Support/Platform/Files/FileTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

using namespace files_test;

// The volume and directory id of a folder, as a specification names it.
struct FolderID {
    FSVolumeRefNum volume;
    SInt32 id;
};
FolderID folderID(const fs::path& folder) {
    FSRef ref = refTo(folder);
    FSCatalogInfo info{};
    EXPECT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr,
                               nullptr),
              noErr);
    return {info.volume, static_cast<SInt32>(info.nodeID)};
}

OSErr makeSpec(const FolderID& folder, std::string_view macJapaneseName, FSSpec& spec) {
    Str255 name;
    setPascal(name, macJapaneseName);
    return FSMakeFSSpec(folder.volume, folder.id, name, &spec);
}

TEST(FSMakeFSSpec, NamesAnExistingObjectInItsFolder) {
    writeFile(home() / "メモ.txt", "x");
    FolderID folder = folderID(home());
    FSSpec spec = sentinel<FSSpec>();
    ASSERT_EQ(makeSpec(folder, sjis("メモ.txt"), spec), noErr);
    EXPECT_EQ(spec.vRefNum, folder.volume);
    EXPECT_EQ(spec.parID, folder.id);
    EXPECT_EQ(hex(pascalText(spec.name)), hex(sjis("メモ.txt")));

    FSRef ref = sentinel<FSRef>();
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    EXPECT_TRUE(sameObject(ref, refTo(home() / "メモ.txt")));
}

TEST(FSMakeFSSpec, MissingLastComponentIsFileNotFoundWithTheSpecFilledIn) {
    FolderID folder = folderID(home());
    FSSpec spec = sentinel<FSSpec>();
    ASSERT_EQ(makeSpec(folder, sjis("新規.txt"), spec), fnfErr);
    EXPECT_EQ(spec.parID, folder.id);
    EXPECT_EQ(hex(pascalText(spec.name)), hex(sjis("新規.txt")));

    FSRef ref = sentinel<FSRef>();
    EXPECT_EQ(FSpMakeFSRef(&spec, &ref), fnfErr);
    EXPECT_TRUE(untouched(ref));
    writeFile(home() / "新規.txt", "x");
    EXPECT_EQ(FSpMakeFSRef(&spec, &ref), noErr) << "the name is kept as UTF-8 on disk";
}

TEST(FSMakeFSSpec, MissingFolderIsDirectoryNotFound) {
    fs::create_directory(home() / "gone");
    FolderID gone = folderID(home() / "gone");
    fs::remove(home() / "gone");
    writeFile(home() / "plain", "x");
    FolderID notAFolder = folderID(home() / "plain");
    struct Case {
        const char* label;
        FolderID folder;
        OSErr expected;
    } cases[] = {
        {"deleted folder", gone, dirNFErr},
        {"a file as the folder", notAFolder, dirNFErr},
        {"id never given", {gone.volume, 0x7FFFFF00}, dirNFErr},
        {"unknown volume", {-5, gone.id}, nsvErr},
    };
    for (const Case& c : cases) {
        FSSpec spec = sentinel<FSSpec>();
        EXPECT_EQ(makeSpec(c.folder, "name", spec), c.expected) << c.label;
        EXPECT_TRUE(untouched(spec)) << c.label;
    }
}

TEST(FSMakeFSSpec, RefusesNamesWithoutAFileSystemForm) {
    FolderID folder = folderID(home());
    struct Case {
        const char* label;
        std::string name;
    } cases[] = {
        {"a lead byte without its trail", "\x83"},
        {"slash", "a/b"},
        {"dot dot", ".."},
    };
    for (const Case& c : cases) {
        FSSpec spec = sentinel<FSSpec>();
        EXPECT_EQ(makeSpec(folder, c.name, spec), bdNamErr) << c.label;
        EXPECT_TRUE(untouched(spec)) << c.label;
    }
}

TEST(FSMakeFSSpec, EmptyNameSpecifiesTheFolderItself) {
    fs::create_directory(home() / "フォルダ");
    FolderID folder = folderID(home() / "フォルダ");
    FSSpec spec = sentinel<FSSpec>();
    Str255 empty = {0};
    ASSERT_EQ(FSMakeFSSpec(folder.volume, folder.id, empty, &spec), noErr);
    EXPECT_EQ(spec.parID, folderID(home()).id);
    EXPECT_EQ(hex(pascalText(spec.name)), hex(sjis("フォルダ")));
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    EXPECT_TRUE(sameObject(ref, refTo(home() / "フォルダ")));
}

TEST(FSGetCatalogInfo, SpecificationLeadsBackToTheObject) {
    writeFile(home() / "表.csv", "x");
    FSRef file = refTo(home() / "表.csv");
    FSSpec spec = sentinel<FSSpec>();
    ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), noErr);
    EXPECT_EQ(hex(pascalText(spec.name)), hex(sjis("表.csv")));
    FSRef back;
    ASSERT_EQ(FSpMakeFSRef(&spec, &back), noErr);
    EXPECT_TRUE(sameObject(back, file));
}

TEST(FSGetCatalogInfo, NameWithoutAMacJapaneseFormGivesNoSpecification) {
    writeFile(home() / "😀", "x");
    FSRef file = refTo(home() / "😀");
    FSSpec spec = sentinel<FSSpec>();
    HFSUniStr255 name{};
    EXPECT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, &name, &spec, nullptr), bdNamErr);
    EXPECT_TRUE(untouched(spec));
    EXPECT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNone, nullptr, &name, nullptr, nullptr), noErr)
        << "the UTF-16 name alone is there";
    EXPECT_EQ(unicodeText(name), u"😀");
}

TEST(FSCreateFileUnicode, PictogramNamesKeepTheirMacJapaneseBytes) {
    // A carrier pictogram of the user-defined area is a private-use character on disk and
    // the same two bytes in a specification.
    const std::u16string kPictogram = u"\uE63E";
    FSRef folder = refTo(home());
    FSSpec spec = sentinel<FSSpec>();
    ASSERT_EQ(FSCreateFileUnicode(&folder, kPictogram.size(), units(kPictogram), kFSCatInfoNone,
                                  nullptr, nullptr, &spec),
              noErr);
    EXPECT_EQ(hex(pascalText(spec.name)), "F8 9F");
    EXPECT_TRUE(fs::exists(home() / "\xEE\x98\xBE"));
    FSRef ref;
    EXPECT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
}

}  // namespace
