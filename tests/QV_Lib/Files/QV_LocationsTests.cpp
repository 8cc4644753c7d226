// The well-known locations: inside the host application's package, the user's folders, and
// the product's folders, made on demand, all in the test's fresh home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QV_Lib/Files/QV_Locations.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

fs::path home() { return fs::canonical(std::getenv("HOME")); }

std::string fullPath(const QV_Path& path) {
    std::string out;
    path.GetFullPath(out, true);
    return out;
}

void writeFile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "not a folder";
}

class LocationsTest : public testing::Test {
protected:
    // A host application package holding `folders` (relative to the package), made the
    // main bundle.
    fs::path useHost(std::initializer_list<const char*> folders) {
        fs::path host = home() / "Host.app";
        fs::create_directories(host / "Contents");
        std::ofstream(host / "Contents" / "Info.plist")
            << "<plist version=\"1.0\"><dict></dict></plist>";
        for (const char* folder : folders) fs::create_directories(host / folder);
        environment_.set("QV_MAIN_BUNDLE", host.string());
        return host;
    }

    ScopedEnvironment environment_{"QV_MAIN_BUNDLE"};
};

using PlaceFinder = bool (*)(QV_Path&);

struct BundlePlace {
    const char* label;
    PlaceFinder find;
    const char* relative;
};

const BundlePlace kBundlePlaces[] = {
    {"the charge application", QV_GetChargeAppPath, "Contents/ChargeApp"},
    {"the memo application", QV_GetMemoAppPath, "Contents/MemoApp"},
    {"the library", QV_GetLibraryPath, "Contents/Library"},
    {"the digest", QV_GetDigestPath, "Contents/Library/Share/Jpn/spec_digest"},
    {"the detail", QV_GetDetailPath, "Contents/Library/Share/Jpn/spec_detail"},
    {"the help", QV_GetLibraryHelpPath, "Contents/Library/Help"},
    {"the about pages", QV_GetLibraryAboutPath, "Contents/Library/About"},
    {"the agreement", QV_GetLibraryAgreementPath, "Contents/Library/Agreement"},
};

}  // namespace

TEST_F(LocationsTest, TheMainBundlePathIsTheHostPackage) {
    fs::path host = useHost({});
    QV_Path path;
    ASSERT_TRUE(QV_GetMainBundlePath(path));
    EXPECT_EQ(fullPath(path), host.string());
}

TEST_F(LocationsTest, BundlePlacesLieInsideTheHostPackageWhetherTheyExistOrNot) {
    fs::path host = useHost({"Contents/Library/Share/Jpn", "Contents/Library/Help"});
    for (const BundlePlace& place : kBundlePlaces) {
        QV_Path path;
        ASSERT_TRUE(place.find(path)) << place.label;
        EXPECT_EQ(fullPath(path), (host / place.relative).string()) << place.label;
    }
}

TEST_F(LocationsTest, LibraryPlacesWithoutTheirMiddleFoldersAreFalse) {
    useHost({"Contents/Library"});
    const PlaceFinder missingMiddle[] = {QV_GetDigestPath, QV_GetDetailPath};
    for (PlaceFinder find : missingMiddle) {
        QV_Path path;
        EXPECT_FALSE(find(path)) << "Contents/Library/Share/Jpn is missing";
    }
    QV_Path help;
    EXPECT_TRUE(QV_GetLibraryHelpPath(help)) << "only the last folder may be missing";
}

TEST_F(LocationsTest, WithoutAHostPackageEveryBundlePlaceIsFalse) {
    environment_.set("QV_MAIN_BUNDLE", (home() / "No.app").string());
    QV_Path path;
    EXPECT_FALSE(QV_GetMainBundlePath(path));
    for (const BundlePlace& place : kBundlePlaces) {
        EXPECT_FALSE(place.find(path)) << place.label;
    }
}

TEST_F(LocationsTest, AuxiliaryApplicationsLetPathErrorsThroughWhereLibraryPlacesAreFalse) {
    fs::path host = home() / "Bare.app";
    fs::create_directories(host);
    environment_.set("QV_MAIN_BUNDLE", host.string());
    const PlaceFinder throwing[] = {QV_GetChargeAppPath, QV_GetMemoAppPath};
    for (PlaceFinder find : throwing) {
        QV_Path path;
        try {
            find(path);
            ADD_FAILURE() << "expected QV_Error -2004 for the missing Contents folder";
        } catch (const QV_Error& error) {
            EXPECT_EQ(error.mErrorCode, -2004);
            EXPECT_STREQ(error.mFile, "QV_Lib/Files/QV_FilePath");
        }
    }
    QV_Path path;
    EXPECT_FALSE(QV_GetLibraryPath(path));
    EXPECT_FALSE(QV_GetLibraryHelpPath(path));
}

TEST_F(LocationsTest, SystemPathsAreTheUsersFolders) {
    QV_Path path;
    ASSERT_TRUE(QV_GetSystemPath(path, kCurrentUserFolderType, false));
    EXPECT_EQ(fullPath(path), home().string());
    EXPECT_FALSE(QV_GetSystemPath(path, kDocumentsFolderType, false))
        << "a fresh home has no Documents";
    EXPECT_FALSE(fs::exists(home() / "Documents"));
    ASSERT_TRUE(QV_GetSystemPath(path, kDocumentsFolderType, true));
    EXPECT_EQ(fullPath(path), (home() / "Documents").string());
    EXPECT_TRUE(fs::is_directory(home() / "Documents"));
    EXPECT_FALSE(QV_GetSystemPath(path, 'none', true));
}

TEST_F(LocationsTest, WithoutCreateProductFoldersAreNamedButNotMade) {
    fs::create_directories(home() / "Documents");
    fs::create_directories(home() / "Library");
    const struct {
        const char* label;
        bool (*find)(QV_Path&, bool);
        fs::path expected;
    } cases[] = {
        {"the preferences", QV_GetQVfMPreferencePath, home() / "Library" / "Preferences"},
        {"the product's documents", QV_GetQVfMDocumentPath, home() / "Documents" / "Quenvar"},
        {"the product's library", QV_GetQVfMLibraryPath, home() / "Library" / "Quenvar"},
    };
    for (const auto& c : cases) {
        QV_Path path;
        ASSERT_TRUE(c.find(path, false)) << c.label;
        EXPECT_EQ(fullPath(path), c.expected.string()) << c.label;
        EXPECT_FALSE(fs::exists(c.expected)) << c.label << " was made";
    }
}

TEST_F(LocationsTest, WithCreateEveryLevelIsMadeOnAFreshAccount) {
    QV_Path sub;
    ASSERT_TRUE(QV_GetQVfMToolDocumentSubPath(sub, "Memo", "Backup", true));
    fs::path backup = home() / "Documents" / "Quenvar" / "Memo" / "Backup";
    EXPECT_EQ(fullPath(sub), backup.string());
    EXPECT_TRUE(fs::is_directory(backup));

    QV_Path library;
    ASSERT_TRUE(QV_GetQVfMToolLibraryPath(library, "Memo", true));
    EXPECT_EQ(fullPath(library), (home() / "Library" / "Quenvar" / "Memo").string());
    EXPECT_TRUE(fs::is_directory(home() / "Library" / "Quenvar" / "Memo"));

    QV_Path preferences;
    ASSERT_TRUE(QV_GetQVfMPreferencePath(preferences, true));
    EXPECT_TRUE(fs::is_directory(home() / "Library" / "Preferences"));
}

TEST_F(LocationsTest, AFileWhereAProductFolderMustBeIsReplacedOnlyWithCreate) {
    fs::path product = home() / "Documents" / "Quenvar";
    writeFile(product);
    QV_Path path;
    ASSERT_TRUE(QV_GetQVfMDocumentPath(path, false));
    EXPECT_TRUE(fs::is_regular_file(product)) << "without create nothing is touched";
    ASSERT_TRUE(QV_GetQVfMDocumentPath(path, true));
    EXPECT_TRUE(fs::is_directory(product));
}

TEST_F(LocationsTest, AFileNamedLibraryInTheHomeFolderIsLeftAlone) {
    writeFile(home() / "Library");
    QV_Path path;
    EXPECT_FALSE(QV_GetQVfMLibraryPath(path, true));
    EXPECT_FALSE(QV_GetQVfMPreferencePath(path, true));
    EXPECT_TRUE(fs::is_regular_file(home() / "Library")) << "the user's file was replaced";
}

TEST_F(LocationsTest, ToolPlacesThatCannotBeMadeAreFalseAndThrowNothing) {
    const struct {
        const char* label;
        const char* tool;
        const char* sub;
    } cases[] = {
        {"a tool name through a missing folder", "Missing/Memo", "Backup"},
        {"a sub-folder through a missing folder", "Memo", "Missing/Backup"},
        {"an empty tool name", "", "Backup"},
        {"no tool name", nullptr, "Backup"},
        {"no sub-folder name", "Memo", nullptr},
        {"a tool name above the product folder", "../Outside", "Backup"},
        {"a sub-folder above the tool folder", "Memo", "../../../Outside"},
    };
    fs::create_directories(home() / "Documents");
    QV_Path path;
    EXPECT_FALSE(QV_GetQVfMToolDocumentPath(path, "Memo", false))
        << "the product folder is missing, so no place in it can be named";
    for (const auto& c : cases) {
        EXPECT_FALSE(QV_GetQVfMToolDocumentSubPath(path, c.tool, c.sub, true)) << c.label;
    }
    EXPECT_FALSE(fs::exists(home() / "Documents" / "Outside"));
    EXPECT_FALSE(fs::exists(home() / "Outside"));
}

TEST_F(LocationsTest, ToolNamesAsPlatformStringsAreTheirMacJapaneseBytes) {
    CFStringRef memo = CFStringCreateWithCString(nullptr, "メモ", kCFStringEncodingUTF8);
    CFStringRef backup = CFStringCreateWithCString(nullptr, "控え", kCFStringEncodingUTF8);
    QV_Path fromString;
    ASSERT_TRUE(QV_GetQVfMToolDocumentSubPath(fromString, memo, backup, true));
    EXPECT_TRUE(fs::is_directory(home() / "Documents" / "Quenvar" / "メモ" / "控え"));
    QV_Path fromBytes;
    ASSERT_TRUE(
        QV_GetQVfMToolDocumentSubPath(fromBytes, "\x83\x81\x83\x82", "\x8d\x54\x82\xa6", false));
    EXPECT_TRUE(fromString.Equal(fromBytes));

    QV_Path library;
    ASSERT_TRUE(QV_GetQVfMToolLibraryPath(library, memo, true));
    EXPECT_TRUE(fs::is_directory(home() / "Library" / "Quenvar" / "メモ"));
    QV_Path documents;
    ASSERT_TRUE(QV_GetQVfMToolDocumentPath(documents, memo, false));
    CFRelease(memo);
    CFRelease(backup);
}
