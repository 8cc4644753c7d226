// Asking what an item is, finding applications and opening things, watched through an
// opener and programs that record what they were started with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QV_Lib/Files/QV_LaunchUtils.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "Support/Platform/Files/LaunchFixtures.h"
#include "Support/ScopedEnvironment.h"

namespace {

using namespace launch_fixtures;
using Lines = std::vector<std::string>;

// The path of `place`, which need not exist; its folder must.
QV_Path pathTo(const fs::path& place) {
    QV_Path folder;
    folder.SetFSRef(refTo(place.parent_path()));
    folder.ChangeDirectory();
    QV_Path path;
    path.MakePath(folder, place.filename().c_str());
    return path;
}

std::string fullPath(const QV_Path& path) {
    std::string out;
    path.GetFullPath(out, true);
    return out;
}

class LaunchUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        useOpener(0);
        environment_.set("XDG_DATA_DIRS", (home() / "no-system-data").string());
        environment_.set("PATH", "/usr/bin:/bin");
    }

    // The opener records what it was asked to open and exits with `status`.
    void useOpener(int status) {
        environment_.set("QV_OPENER", writeRecorder(home() / "opener", opened_, status).string());
    }
    Lines opened() const { return linesOf(opened_); }

    // A desktop whose mime query names mail.desktop, in the home applications folder, for
    // mailto, and which has no other applications.
    fs::path installMailEntry(const std::string& exec) {
        writeProgram(home() / "mime-query",
                     "[ \"$*\" = 'query default x-scheme-handler/mailto' ] && echo mail.desktop\n");
        environment_.set("QV_MIME_QUERY", (home() / "mime-query").string());
        return writeFile(home() / ".local" / "share" / "applications" / "mail.desktop",
                         "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    }

    ScopedEnvironment environment_{"QV_OPENER",     "QV_APPLICATIONS_PATH", "QV_MIME_QUERY",
                                   "XDG_DATA_HOME", "XDG_DATA_DIRS",        "PATH"};
    fs::path opened_ = home() / "opened";
};

}  // namespace

TEST_F(LaunchUtilsTest, IsPathTestsSayWhatKindOfItemAPathNames) {
    fs::path h = home();
    writeFile(h / "notes.txt", "text");
    writeProgram(h / "tool", "exit 0\n");
    fs::create_directories(h / "Folder");
    writeBundle(h / "Memo.qvtool", entry("CFBundlePackageType", "QVTL"));
    writeBundle(h / "Mail.app", "");
    fs::path entry = installMailEntry((h / "tool").string() + " %u");
    const struct {
        const char* label;
        fs::path place;
        bool app, package, plainFile, container;
    } cases[] = {
        {"a plain file", h / "notes.txt", false, false, true, false},
        {"an executable file, as a memory card shows every file", h / "tool", false, false, true,
         false},
        {"an installed desktop entry", entry, true, false, true, false},
        {"a folder", h / "Folder", false, false, false, true},
        {"a package", h / "Memo.qvtool", false, true, false, true},
        {"an application bundle", h / "Mail.app", true, true, false, true},
        {"a missing item", h / "missing", false, false, false, false},
    };
    for (const auto& c : cases) {
        QV_Path path = pathTo(c.place);
        EXPECT_EQ(QV_LaunchUtils::IsPathApp(path), c.app) << c.label;
        EXPECT_EQ(QV_LaunchUtils::IsPathPackage(path), c.package) << c.label;
        EXPECT_EQ(QV_LaunchUtils::IsPathPlainFile(path), c.plainFile) << c.label;
        EXPECT_EQ(QV_LaunchUtils::IsPathContainer(path), c.container) << c.label;
    }
}

TEST_F(LaunchUtilsTest, GetAppWithIdentifierFindsTheBundleOrLeavesThePath) {
    fs::path folder = home() / "Apps";
    fs::path editor =
        writeBundle(folder / "Editor.app", entry("CFBundleIdentifier", "jp.example.editor"));
    environment_.set("QV_APPLICATIONS_PATH", folder.string());
    QV_Path app = pathTo(home() / "sentinel");
    EXPECT_FALSE(QV_LaunchUtils::GetAppWithIdentifier(CFSTR("jp.example.none"), app));
    EXPECT_EQ(fullPath(app), (home() / "sentinel").string()) << "the path was written";
    ASSERT_TRUE(QV_LaunchUtils::GetAppWithIdentifier(CFSTR("JP.example.Editor"), app));
    EXPECT_TRUE(app.Equal(pathTo(editor))) << fullPath(app);
}

TEST_F(LaunchUtilsTest, GetDefaultMailAppIsTheDesktopsMailEntry) {
    fs::path entry =
        installMailEntry(writeProgram(home() / "bin" / "mailer", "exit 0\n").string() + " %u");
    QV_Path app = pathTo(home() / "sentinel");
    ASSERT_TRUE(QV_LaunchUtils::GetDefaultMailApp(app));
    EXPECT_EQ(fullPath(app), entry.string());
    EXPECT_TRUE(QV_LaunchUtils::IsPathApp(app));

    environment_.set("QV_MIME_QUERY", (home() / "no-such-program").string());
    QV_Path untouched = pathTo(home() / "sentinel");
    EXPECT_FALSE(QV_LaunchUtils::GetDefaultMailApp(untouched));
    EXPECT_EQ(fullPath(untouched), (home() / "sentinel").string());
}

// The document is executable, as a memory card shows every file, and says so if it is run.
TEST_F(LaunchUtilsTest, TheMailApplicationOpensADocumentWithItsOwnArguments) {
    fs::path record = home() / "started";
    fs::path mailer =
        writeProgram(home() / "bin" / "mailer",
                     "printf '%s\\n' \"$QV_FROM_ENTRY $*\" >> '" + record.string() + "'\n");
    installMailEntry("env QV_FROM_ENTRY=yes " + mailer.string() + " --compose %u");
    fs::path document = writeProgram(home() / "card" / "memo.txt",
                                     "echo 'the document ran' >> '" + record.string() + "'\n");
    QV_Path app;
    ASSERT_TRUE(QV_LaunchUtils::GetDefaultMailApp(app));
    EXPECT_EQ(QV_LaunchUtils::LaunchDocumentWithApp(pathTo(document), app), 0);
    EXPECT_EQ(awaitLines(record, 1), (Lines{"yes --compose " + document.string()}));
}

TEST_F(LaunchUtilsTest, ADocumentWithTheExecuteBitIsOpenedNotRun) {
    fs::path ran = home() / "ran";
    fs::path document =
        writeProgram(home() / "card" / "photo", "echo ran >> '" + ran.string() + "'\n");
    EXPECT_EQ(QV_LaunchUtils::LaunchDocument(pathTo(document)), 0);
    EXPECT_EQ(opened(), (Lines{document.string()}));
    EXPECT_FALSE(QV_LaunchUtils::IsPathApp(pathTo(document)));
    EXPECT_FALSE(fs::exists(ran));
}

TEST_F(LaunchUtilsTest, LaunchingApplicationsAndDocuments) {
    fs::path record = home() / "started";
    QV_Path editor =
        pathTo(writeProgram(home() / "Apps" / "editor",
                            "printf '%s\\n' \"started $*\" >> '" + record.string() + "'\n"));
    fs::path document = writeFile(home() / "memo 1.txt");
    QV_Path doc = pathTo(document);

    EXPECT_EQ(QV_LaunchUtils::LaunchDocument(doc), 0);
    EXPECT_EQ(opened(), (Lines{document.string()}));

    EXPECT_EQ(QV_LaunchUtils::LaunchDocumentWithApp(doc, editor), 0);
    EXPECT_EQ(awaitLines(record, 1), (Lines{"started " + document.string()}));
    for (bool startClassic : {false, true}) {
        EXPECT_EQ(QV_LaunchUtils::LaunchApp(editor, startClassic), 0) << startClassic;
    }
    EXPECT_EQ(awaitLines(record, 3),
              (Lines{"started " + document.string(), "started ", "started "}));
    EXPECT_EQ(opened().size(), 1u) << "applications are started, not opened";
}

TEST_F(LaunchUtilsTest, LaunchesReportUnresolvedPathsAndFailedLaunches) {
    QV_Path missing = pathTo(home() / "missing.txt");
    QV_Path doc = pathTo(writeFile(home() / "notes.txt"));
    QV_Path emptyBundle = pathTo(writeBundle(home() / "Empty.app", ""));
    EXPECT_EQ(QV_LaunchUtils::LaunchDocument(missing), fnfErr);
    EXPECT_EQ(QV_LaunchUtils::LaunchApp(missing, false), fnfErr);
    EXPECT_EQ(QV_LaunchUtils::LaunchDocumentWithApp(missing, emptyBundle), fnfErr);
    EXPECT_EQ(QV_LaunchUtils::LaunchDocumentWithApp(doc, missing), fnfErr);
    EXPECT_EQ(QV_LaunchUtils::LaunchApp(doc, false), -1) << "a document is no application";
    EXPECT_EQ(QV_LaunchUtils::LaunchApp(emptyBundle, false), -1) << "a bundle without program";
    EXPECT_EQ(QV_LaunchUtils::LaunchDocumentWithApp(doc, emptyBundle), -1);
    useOpener(3);
    EXPECT_EQ(QV_LaunchUtils::LaunchDocument(doc), -1) << "the opener found no application";
}

TEST_F(LaunchUtilsTest, URLsGoToTheOpenerAsTheirText) {
    const char* web = "https://example.com/memo?q=1";
    EXPECT_EQ(QV_LaunchUtils::LaunchURL(web, kCFStringEncodingUTF8), 0);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(CFSTR("mailto:someone@example.com")), 0);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(web), 0);
    EXPECT_EQ(opened(), (Lines{web, "mailto:someone@example.com", web}));
}

TEST_F(LaunchUtilsTest, URLOperationsGiveMinusOneForNoURLAndTheServicesStatusOtherwise) {
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL("not a url"), -1);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(CFSTR("not a url")), -1);
    EXPECT_EQ(QV_LaunchUtils::LaunchURL("not a url", kCFStringEncodingUTF8), -1);
    EXPECT_EQ(QV_LaunchUtils::LaunchURL(nullptr, kCFStringEncodingUTF8), -1);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(static_cast<CFStringRef>(nullptr)), -1);
    EXPECT_TRUE(opened().empty());
    useOpener(3);
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithURL(CFSTR("https://example.com/")),
              kLSApplicationNotFoundErr);
}

TEST_F(LaunchUtilsTest, LaunchBrowserWithFileOpensTheFileAndThrowsForAMissingOne) {
    fs::path page = writeFile(home() / "help page.html", "<p>help</p>");
    EXPECT_EQ(QV_LaunchUtils::LaunchBrowserWithFile(pathTo(page)), 0);
    EXPECT_EQ(opened(), (Lines{page.string()}));
    try {
        QV_LaunchUtils::LaunchBrowserWithFile(pathTo(home() / "missing.html"));
        ADD_FAILURE() << "expected QV_Error -2004, nothing was thrown";
    } catch (const QV_Error& error) {
        EXPECT_EQ(error.mErrorCode, -2004);
        EXPECT_STREQ(error.mFile, "QV_Lib/Files/QV_FilePath");
    }
    EXPECT_EQ(opened().size(), 1u);
}
