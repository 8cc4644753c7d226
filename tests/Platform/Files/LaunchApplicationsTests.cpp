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
        {"a program by its name", 0, nullptr, "mailer", program_},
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
// type it gives every file, with both entries in $XDG_DATA_HOME/applications.
class LSGetApplicationForURLTest : public testing::Test {
protected:
    void SetUp() override {
        fs::path data = home() / "share";
        mailer_ = writeProgram(home() / "bin" / "mailer", "exit 0\n");
        writeFile(data / "applications" / "mail.desktop",
                  "[Desktop Entry]\nName=Mail\nExec=mailer %u\n");
        writeFile(data / "applications" / "viewer.desktop",
                  "[Desktop Entry]\nExec=\"" + mailer_.string() + "\" %f\n");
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
    fs::path mailer_;
};

TEST_F(LSGetApplicationForURLTest, TheMailApplicationIsTheProgramOfTheDesktopsEntry) {
    Owned<CFURLRef> mailto(CFURLCreateWithString(nullptr, CFSTR("mailto:"), nullptr));
    EXPECT_EQ(applicationFor(mailto.get()), mailer_.string());
    EXPECT_EQ(linesOf(home() / "queries"),
              (std::vector<std::string>{"query default x-scheme-handler/mailto"}));
}

TEST_F(LSGetApplicationForURLTest, AFileURLAsksForTheFilesType) {
    fs::path file = writeFile(home() / "-notes.txt");
    Owned<CFURLRef> url(fileURL(file));
    EXPECT_EQ(applicationFor(url.get()), mailer_.string());
    EXPECT_EQ(
        linesOf(home() / "queries"),
        (std::vector<std::string>{"query filetype " + file.string(), "query default text/plain"}));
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

TEST(DesktopEntryProgram, IsTheFirstWordOfExecFoundInPath) {
    ScopedEnvironment environment({"PATH"});
    fs::path program = writeProgram(home() / "bin" / "my mailer", "exit 0\n");
    writeProgram(home() / "bin" / "mailer", "exit 0\n");
    environment.set("PATH", (home() / "bin").string());
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a bare name with field codes", "[Desktop Entry]\nExec=mailer --compose %u\n",
         (home() / "bin" / "mailer").string()},
        {"a quoted path with a space", "[Desktop Entry]\nExec=\"" + program.string() + "\" %U\n",
         program.string()},
        {"only the main group counts",
         "[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=mailer\n",
         (home() / "bin" / "mailer").string()},
        {"no Exec key", "[Desktop Entry]\nName=Mail\n", "(none)"},
        {"a program that is not there", "[Desktop Entry]\nExec=missing %u\n", "(none)"},
    };
    for (const Case& c : cases) {
        fs::path file = writeFile(home() / "entry.desktop", c.text);
        auto found = qvplat::programOfDesktopEntry(file);
        EXPECT_EQ(found ? found->string() : "(none)", c.expected) << c.label;
    }
}

}  // namespace
