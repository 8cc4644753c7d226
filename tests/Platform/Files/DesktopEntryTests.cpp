// Desktop entry files: which describe an application the desktop may start, and the command
// that each starts for a document.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Support/ScopedEnvironment.h"
#include "Platform/Files/DesktopEntry.h"
#include "Support/Platform/Files/LaunchFixtures.h"

namespace {

using namespace launch_fixtures;
using qvplat::Command;
using qvplat::DesktopEntry;

// Programs "viewer" and "my viewer" in the home bin folder, the only one in PATH.
class DesktopEntryTest : public testing::Test {
protected:
    void SetUp() override {
        viewer_ = writeProgram(home() / "bin" / "viewer", "exit 0\n").string();
        spaced_ = writeProgram(home() / "bin" / "my viewer", "exit 0\n").string();
        writeFile(home() / "bin" / "not-runnable");
        environment_.set("PATH", (home() / "bin").string());
    }

    // The command that the entry starts for one document; "(no application)" when it is none.
    std::string commandFor(const std::string& text) {
        std::optional<DesktopEntry> entry = DesktopEntry::parseApplication(text, entryFile_);
        if (!entry) return "(no application)";
        std::optional<std::vector<Command>> commands = entry->commandsFor({document_});
        if (!commands || commands->size() != 1) return "(not one command)";
        std::string joined;
        for (const std::string& argument : commands->front()) joined += "[" + argument + "]";
        return joined;
    }

    ScopedEnvironment environment_{"PATH"};
    std::string viewer_, spaced_;
    std::string entryFile_ = "/apps/viewer.desktop";
    std::string document_ = "/card/memo.txt";
};

TEST_F(DesktopEntryTest, AnApplicationEntryStartsItsExecLine) {
    const std::string start = "[Desktop Entry]\nType=Application\n";
    const std::string opened = "[" + viewer_ + "][" + document_ + "]";
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a bare name found in PATH", start + "Exec=viewer %f\n", opened},
        {"an absolute path", start + "Exec=" + viewer_ + " %f\n", opened},
        {"the string escapes: \\s separates, \\\\ is a backslash",
         start + "Exec=viewer\\s--flag \"a\\\\\\\\b\" %f\n",
         "[" + viewer_ + "][--flag][a\\b][" + document_ + "]"},
        {"\\\\$ and \\$ in quotes are both a dollar sign",
         start + "Exec=viewer \"\\\\$HOME\" \"\\$PATH\" %f\n",
         "[" + viewer_ + "][$HOME][$PATH][" + document_ + "]"},
        {"a quoted program with a space", start + "Exec=\"" + spaced_ + "\" %u\n",
         "[" + spaced_ + "][" + document_ + "]"},
        {"blanks around the equals sign",
         "[Desktop Entry]\nType = Application\nExec =  viewer %f\n", opened},
        {"comments, blank lines, CR LF and other groups",
         "# made by hand\n\n[Desktop Entry]\r\nType=Application\r\n# Exec=other\r\nExec=viewer "
         "%f\r\n[Desktop Action new]\nExec=other\nExec=again\n",
         opened},
        {"a TryExec program that is there", start + "TryExec=viewer\nExec=viewer %f\n", opened},
        {"localised keys are other keys", start + "Exec=viewer %f\nExec[ja]=viewer --ja %f\n",
         opened},
        {"%c and %k", start + "Name=Viewer\nExec=viewer --name=%c --entry=%k %f\n",
         "[" + viewer_ + "][--name=Viewer][--entry=" + entryFile_ + "][" + document_ + "]"},
    };
    for (const Case& c : cases) EXPECT_EQ(commandFor(c.text), c.expected) << c.label;
}

TEST_F(DesktopEntryTest, WhatIsNoApplication) {
    const std::string start = "[Desktop Entry]\nType=Application\n";
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"hidden", start + "Hidden=true\nExec=viewer %f\n"},
        {"its TryExec program is missing", start + "TryExec=no-such-viewer\nExec=viewer %f\n"},
        {"its TryExec program cannot run", start + "TryExec=not-runnable\nExec=viewer %f\n"},
        {"no Exec key", start + "Name=Viewer\n"},
        {"an empty Exec key", start + "Exec=\n"},
        {"its program is missing", start + "Exec=no-such-viewer %f\n"},
        {"its program cannot run", start + "Exec=not-runnable %f\n"},
        {"its program is a relative path", start + "Exec=bin/viewer %f\n"},
        {"an Exec line that does not read", start + "Exec=viewer %f > /tmp/log\n"},
        {"no Type", "[Desktop Entry]\nExec=viewer %f\n"},
        {"a link", "[Desktop Entry]\nType=Link\nExec=viewer %f\n"},
        {"the Exec key is another group's", start + "[Desktop Action new]\nExec=viewer %f\n"},
        {"another group comes first", "[Desktop Action new]\n" + start + "Exec=viewer %f\n"},
        {"a key before any group", "Exec=viewer %f\n" + start},
        {"a key given twice", start + "Exec=viewer %f\nExec=viewer --other %f\n"},
        {"the group given twice", start + "Exec=viewer %f\n[Desktop Entry]\nExec=viewer %F\n"},
        {"a line that is no key", start + "Exec=viewer %f\nnonsense\n"},
        {"no group at all", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(commandFor(c.text), "(no application)") << c.label;
}

TEST_F(DesktopEntryTest, AnEntryThatTakesNoDocumentsIsGivenNone) {
    auto entry = DesktopEntry::parseApplication("[Desktop Entry]\nType=Application\nExec=viewer\n",
                                                entryFile_);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->commandsFor({}), (std::vector<Command>{{viewer_}}));
    EXPECT_EQ(entry->commandsFor({document_}), std::nullopt);
}

TEST_F(DesktopEntryTest, ReadsTheEntryFileWithRelativeDocumentsMadeAbsolute) {
    fs::path file = writeFile(home() / "viewer.desktop",
                              "[Desktop Entry]\nType=Application\nExec=viewer --open=%u\n");
    auto entry = DesktopEntry::readApplication(file);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->program(), viewer_);
    EXPECT_EQ(
        entry->commandsFor({"--help"}),
        (std::vector<Command>{{viewer_, "--open=" + (fs::current_path() / "--help").string()}}));
    EXPECT_FALSE(DesktopEntry::readApplication(home() / "missing.desktop"));
    EXPECT_FALSE(DesktopEntry::readApplication(home())) << "a folder";
}

}  // namespace
