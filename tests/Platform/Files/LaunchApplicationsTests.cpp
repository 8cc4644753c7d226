// Finding applications: in the applications folders by signature, identifier or name, and
// the desktop's default application for a URL.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/Files/DesktopApplications.h"
#include "Support/Platform/Files/LaunchFixtures.h"
#include "Support/ScopedEnvironment.h"

namespace {

using namespace launch_fixtures;
using qvplat::Owned;

std::string pathOf(const FSRef& ref) {
    UInt8 path[PATH_MAX];
    if (FSRefMakePath(&ref, path, sizeof path) != noErr) return "(no path)";
    return reinterpret_cast<const char*>(path);
}

std::string pathOf(CFURLRef url) {
    UInt8 path[PATH_MAX];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) return "(none)";
    return reinterpret_cast<const char*>(path);
}

fs::path appBundle(const fs::path& folder, const std::string& identifier,
                   const std::string& signature) {
    return writeBundle(folder, entry("CFBundlePackageType", "APPL") +
                                   entry("CFBundleIdentifier", identifier) +
                                   entry("CFBundleSignature", signature));
}

// Two application folders: the first with a mail application and a tool bundle (no
// application) that claims the browser's identifier, the second with the browser in a
// sub-folder and a second mail application.
class LSFindApplicationForInfoTest : public testing::Test {
protected:
    void SetUp() override {
        fs::path first = home() / "First";
        fs::path second = home() / "Second";
        mail_ = appBundle(first / "Mail.app", "jp.example.mail", "QVml");
        writeBundle(first / "Sneaky.qvtool", entry("CFBundleIdentifier", "jp.example.browser"));
        browser_ = appBundle(second / "Utilities" / "Browser.app", "jp.example.browser", "QVbr");
        appBundle(second / "Mail.app", "jp.example.mail", "QVml");
        program_ = writeProgram(second / "mailer", "exit 0\n");
        environment_.set("QV_APPLICATIONS_PATH", first.string() + "::" + second.string());
    }

    std::string find(OSType creator, const char* identifier, const char* name) {
        Owned<CFStringRef> id(identifier ? qvplat::String::fromUTF8(identifier) : nullptr);
        Owned<CFStringRef> file(name ? qvplat::String::fromUTF8(name) : nullptr);
        FSRef ref{};
        CFURLRef url = nullptr;
        OSStatus status = LSFindApplicationForInfo(creator, id.get(), file.get(), &ref, &url);
        if (status != noErr) return "status " + std::to_string(status);
        Owned<CFURLRef> owned(url);
        EXPECT_EQ(pathOf(url), pathOf(ref)) << "the URL and the reference name one item";
        return pathOf(ref);
    }

    ScopedEnvironment environment_{"QV_APPLICATIONS_PATH"};
    fs::path mail_, browser_, program_;
};

TEST_F(LSFindApplicationForInfoTest, FindsTheFirstApplicationMatchingEveryCriterion) {
    const std::string notFound = "status " + std::to_string(kLSApplicationNotFoundErr);
    struct Case {
        const char* label;
        OSType creator;
        const char* identifier;
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"identifier, first folder first", 0, "jp.example.mail", nullptr, mail_},
        {"identifier ignoring case", 0, "JP.Example.MAIL", nullptr, mail_},
        {"identifier in a sub-folder; the tool bundle is no application", 0, "jp.example.browser",
         nullptr, browser_},
        {"signature", 'QVbr', nullptr, nullptr, browser_},
        {"name with its extension", 0, nullptr, "Browser.app", browser_},
        {"name without its extension", 0, nullptr, "Mail", mail_},
        {"a bare program is no application, whatever its name", 0, nullptr, "mailer", notFound},
        {"identifier and signature together", 'QVml', "jp.example.mail", nullptr, mail_},
        {"identifier and a signature of another", 'QVbr', "jp.example.mail", nullptr, notFound},
        {"a program has no identifier", 0, "jp.example.mail", "mailer", notFound},
        {"unknown identifier", 0, "jp.example.none", nullptr, notFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.creator, c.identifier, c.name), c.expected) << c.label;
    }
    EXPECT_EQ(find(0, nullptr, nullptr), "status " + std::to_string(paramErr));
}

TEST_F(LSFindApplicationForInfoTest, EitherOutputMayBeOmitted) {
    FSRef ref{};
    EXPECT_EQ(LSFindApplicationForInfo(0, CFSTR("jp.example.mail"), nullptr, &ref, nullptr), noErr);
    EXPECT_EQ(pathOf(ref), mail_.string());
    EXPECT_EQ(LSFindApplicationForInfo(0, CFSTR("jp.example.mail"), nullptr, nullptr, nullptr),
              noErr);
}

TEST(LSFindApplicationForInfo, SearchesTheHomeApplicationsFolderWithoutASetting) {
    ScopedEnvironment environment({"QV_APPLICATIONS_PATH"});
    fs::path app = appBundle(home() / "Applications" / "Mail.app", "jp.example.home", "QVhm");
    FSRef ref{};
    ASSERT_EQ(LSFindApplicationForInfo(0, CFSTR("jp.example.home"), nullptr, &ref, nullptr), noErr);
    EXPECT_EQ(pathOf(ref), app.string());
}

// A desktop whose mime query answers "mail.desktop" for mailto and "viewer.desktop" for the
// type it gives every file, with both entries in $XDG_DATA_HOME/applications, and records
// what it was asked.
class LSGetApplicationForURLTest : public testing::Test {
protected:
    void SetUp() override {
        fs::path data = home() / "share";
        mailer_ = writeProgram(home() / "bin" / "mailer", "exit 0\n");
        mailEntry_ = writeFile(data / "applications" / "mail.desktop",
                               "[Desktop Entry]\nType=Application\nName=Mail\nExec=mailer %u\n");
        viewerEntry_ =
            writeFile(data / "applications" / "viewer.desktop",
                      "[Desktop Entry]\nType=Application\nExec=\"" + mailer_.string() + "\" %f\n");
        writeProgram(home() / "mime-query",
                     "printf '%s\\n' \"$*\" >> '" + (home() / "queries").string() +
                         "'\n"
                         "case \"$1 $2 $3\" in\n"
                         "  'query default x-scheme-handler/mailto') echo mail.desktop ;;\n"
                         "  'query filetype '*) echo text/plain ;;\n"
                         "  'query default text/plain') echo viewer.desktop ;;\n"
                         "  *) exit 1 ;;\n"
                         "esac\n");
        environment_.set("QV_MIME_QUERY", (home() / "mime-query").string());
        environment_.set("XDG_DATA_HOME", data.string());
        environment_.set("XDG_DATA_DIRS", (home() / "none").string());
        environment_.set("PATH", (home() / "bin").string() + ":/usr/bin:/bin");
    }

    std::string applicationFor(CFURLRef url) {
        FSRef ref{};
        OSStatus status = LSGetApplicationForURL(url, kLSRolesAll, &ref, nullptr);
        return status == noErr ? pathOf(ref) : "status " + std::to_string(status);
    }

    ScopedEnvironment environment_{"QV_MIME_QUERY", "XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH"};
    fs::path mailer_, mailEntry_, viewerEntry_;
};

TEST_F(LSGetApplicationForURLTest, TheMailApplicationIsTheDesktopsEntry) {
    Owned<CFURLRef> mailto(CFURLCreateWithString(nullptr, CFSTR("mailto:"), nullptr));
    EXPECT_EQ(applicationFor(mailto.get()), mailEntry_.string());
    EXPECT_EQ(linesOf(home() / "queries"),
              (std::vector<std::string>{"query default x-scheme-handler/mailto"}));
}

TEST_F(LSGetApplicationForURLTest, AFileURLAsksForTheFilesType) {
    fs::path file = writeFile(home() / "-notes.txt");
    Owned<CFURLRef> url(fileURL(file));
    EXPECT_EQ(applicationFor(url.get()), viewerEntry_.string());
    EXPECT_EQ(
        linesOf(home() / "queries"),
        (std::vector<std::string>{"query filetype " + file.string(), "query default text/plain"}));
}

TEST_F(LSGetApplicationForURLTest, ARelativeFileURLReachesTheQueryAsAnAbsolutePath) {
    Owned<CFURLRef> url(CFURLCreateWithString(nullptr, CFSTR("file:--version"), nullptr));
    ASSERT_TRUE(url);
    applicationFor(url.get());
    std::vector<std::string> queries = linesOf(home() / "queries");
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.front(), "query filetype " + (fs::current_path() / "--version").string());
}

// Each entry replaces mail.desktop; none of them is an application the desktop may start.
TEST_F(LSGetApplicationForURLTest, AnEntryThatIsNoApplicationIsNoDefault) {
    const std::string notFound = "status " + std::to_string(kLSApplicationNotFoundErr);
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"hidden, which is how a user deletes an entry",
         "[Desktop Entry]\nType=Application\nHidden=true\nExec=mailer %u\n"},
        {"its TryExec program is missing",
         "[Desktop Entry]\nType=Application\nTryExec=no-such-mailer\nExec=mailer %u\n"},
        {"no Exec key", "[Desktop Entry]\nType=Application\nName=Mail\n"},
        {"a link, not an application", "[Desktop Entry]\nType=Link\nExec=mailer %u\n"},
        {"an Exec line that needs a shell",
         "[Desktop Entry]\nType=Application\nExec=mailer %u &\n"},
    };
    Owned<CFURLRef> mailto(CFURLCreateWithString(nullptr, CFSTR("mailto:"), nullptr));
    for (const Case& c : cases) {
        writeFile(mailEntry_, c.text);
        EXPECT_EQ(applicationFor(mailto.get()), notFound) << c.label;
    }
}

// The document is executable, as a memory card shows every file, and says so if it is run.
TEST_F(LSGetApplicationForURLTest, TheDefaultApplicationOpensTheDocumentAsItsEntrySays) {
    fs::path record = home() / "record";
    writeProgram(home() / "bin" / "reporter",
                 "printf '%s\\n' \"$QV_FROM_ENTRY $*\" >> '" + record.string() + "'\n");
    fs::path document =
        writeProgram(home() / "memo.txt", "echo 'the document ran' >> '" + record.string() + "'\n");
    struct Case {
        const char* label;
        std::string exec;
        std::string expected;
    };
    const Case cases[] = {
        {"a script that takes the document as $1",
         "sh -c \"echo \\\"\\\\$1\\\" >> '" + record.string() + "'\" sh %f", document.string()},
        {"a program behind env", "env QV_FROM_ENTRY=yes reporter --open %u",
         "yes --open " + document.string()},
    };
    for (const Case& c : cases) {
        fs::remove(record);
        writeFile(viewerEntry_, "[Desktop Entry]\nType=Application\nExec=" + c.exec + "\n");
        Owned<CFURLRef> url(fileURL(document));
        FSRef app{};
        ASSERT_EQ(LSGetApplicationForURL(url.get(), kLSRolesAll, &app, nullptr), noErr) << c.label;
        FSRef documentRef = refTo(document);
        LSLaunchFSRefSpec spec{.appRef = &app,
                               .numDocs = 1,
                               .itemRefs = &documentRef,
                               .passThruParams = nullptr,
                               .launchFlags = kLSLaunchDefaults,
                               .asyncRefCon = nullptr};
        ASSERT_EQ(LSOpenFromRefSpec(&spec, nullptr), noErr) << c.label;
        EXPECT_EQ(awaitLines(record, 1), (std::vector<std::string>{c.expected})) << c.label;
    }
}

TEST_F(LSGetApplicationForURLTest, NoDefaultApplicationIsNotFound) {
    const std::string notFound = "status " + std::to_string(kLSApplicationNotFoundErr);
    Owned<CFURLRef> web(CFURLCreateWithString(nullptr, CFSTR("https://example.com/"), nullptr));
    EXPECT_EQ(applicationFor(web.get()), notFound) << "the query knows no browser";
    fs::remove(home() / "share" / "applications" / "mail.desktop");
    Owned<CFURLRef> mailto(CFURLCreateWithString(nullptr, CFSTR("mailto:"), nullptr));
    EXPECT_EQ(applicationFor(mailto.get()), notFound) << "the entry is missing";
    environment_.set("QV_MIME_QUERY", (home() / "no-such-program").string());
    EXPECT_EQ(applicationFor(mailto.get()), notFound) << "no query program";
    EXPECT_EQ(LSGetApplicationForURL(nullptr, kLSRolesAll, nullptr, nullptr), paramErr);
}

}  // namespace
