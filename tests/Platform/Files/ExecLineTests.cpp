// The Exec line of a desktop entry: its quoting, its escapes and its field codes, and the
// lines that are refused because only a shell, or guesswork, could read them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/ExecLine.h"

namespace {

using qvplat::Command;
using qvplat::ExecLine;
using Commands = std::vector<Command>;

const std::string kFirst = "/card/-first.txt";
const std::string kSecond = "/card/second $(x); `y`.txt";

const qvplat::ExecContext kContext{
    .name = "Mail", .icon = "mail-icon", .entry = "/apps/mail.desktop"};

// The commands for no, one or two documents; "(refused)" for a line that does not read.
std::optional<Commands> commandsOf(const std::string& exec, std::size_t documentCount) {
    std::optional<ExecLine> line = ExecLine::parse(exec);
    if (!line) return std::nullopt;
    std::vector<std::string> documents = {kFirst, kSecond};
    documents.resize(documentCount);
    return line->commands(line->program(), kContext, documents);
}

TEST(ExecLine, QuotingEscapesAndFieldCodes) {
    struct Case {
        const char* label;
        std::string exec;
        std::size_t documents;
        Commands expected;
    };
    const Case cases[] = {
        {"a program alone", "mailer", 0, {{"mailer"}}},
        {"fixed arguments kept, the document where %u stands",
         "env VAR=x mailer --compose %u --new",
         1,
         {{"env", "VAR=x", "mailer", "--compose", kFirst, "--new"}}},
        {"a script with the document as its $1",
         "sh -c 'echo \"$1\" | wc' sh %u",
         1,
         {{"sh", "-c", "echo \"$1\" | wc", "sh", kFirst}}},
        {"a quoted program with a space",
         "\"/opt/My Mail/mail\" %f",
         1,
         {{"/opt/My Mail/mail", kFirst}}},
        {"the four escapes inside double quotes",
         "mail \"a \\\"b\\\" \\`c\\` \\$d \\\\e\"",
         0,
         {{"mail", "a \"b\" `c` $d \\e"}}},
        {"reserved characters inside quotes are text",
         "mail \"<>|&;*?#()~'\" '\"$\\'",
         0,
         {{"mail", "<>|&;*?#()~'", "\"$\\"}}},
        {"an argument quoted in part",
         "mail --title=\"Two words\"x",
         0,
         {{"mail", "--title=Two wordsx"}}},
        {"an empty quoted argument stays", "mail \"\" ''", 0, {{"mail", "", ""}}},
        {"%% is a percent sign, inside quotes too",
         "mail 100%% \"50%%\"",
         0,
         {{"mail", "100%", "50%"}}},
        {"blanks of any kind and number separate", "mail \t  -a\n-b  ", 0, {{"mail", "-a", "-b"}}},
        {"%F: one start with each document its own argument",
         "mail --open %F --wait",
         2,
         {{"mail", "--open", kFirst, kSecond, "--wait"}}},
        {"%U with no documents leaves no argument", "mail %U --wait", 0, {{"mail", "--wait"}}},
        {"%f: one start for each document", "mail %f", 2, {{"mail", kFirst}, {"mail", kSecond}}},
        {"%u inside an argument", "mail --file=%u", 1, {{"mail", "--file=" + kFirst}}},
        {"%f inside an argument with no document", "mail --file=%f", 0, {{"mail", "--file="}}},
        {"%f alone with no document leaves no argument", "mail %f -x", 0, {{"mail", "-x"}}},
        {"the deprecated codes are dropped", "mail %d %D %n %N %v %m -x%m", 0, {{"mail", "-x"}}},
        {"%i %c %k",
         "mail %i --name %c --entry=%k",
         0,
         {{"mail", "--icon", "mail-icon", "--name", "Mail", "--entry=/apps/mail.desktop"}}},
        {"a field code's text is not read again",
         "mail %c%k",
         0,
         {{"mail", "Mail/apps/mail.desktop"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandsOf(c.exec, c.documents), std::optional<Commands>(c.expected))
            << c.label << ": " << c.exec;
    }
}

TEST(ExecLine, RefusesWhatOnlyAShellOrGuessworkCouldRead) {
    struct Case {
        const char* label;
        std::string exec;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"blanks only", " \t "},
        {"an empty program", "\"\" %f"},
        {"a field code as the program", "%f --open"},
        {"a field code in the program", "mail%k"},
        {"two document codes", "mail %f %u"},
        {"a list inside an argument", "mail --files=%F"},
        {"%i inside an argument", "mail -%i"},
        {"a field code inside double quotes", "sh -c \"cat %f\""},
        {"a field code inside single quotes", "sh -c 'cat %u'"},
        {"an unknown field code", "mail %x"},
        {"a lone percent sign", "mail %"},
        {"an unterminated double quote", "mail \"open"},
        {"an unterminated single quote", "mail 'open"},
        {"another backslash inside double quotes", "mail \"a\\nb\""},
        {"a redirection", "mail %u > /tmp/log"},
        {"a pipe", "mail %u | tee"},
        {"a second command", "mail %u; rm -rf x"},
        {"a background job", "mail %u &"},
        {"a variable", "mail $HOME"},
        {"a wildcard", "mail *.txt"},
        {"a home folder", "~/bin/mail %u"},
        {"a backslash outside quotes", "mail a\\ b"},
        {"a command substitution", "mail `date`"},
        {"a sub-shell", "mail (x)"},
        {"a comment", "mail #x"},
        {"a question mark", "mail ?"},
        {"a NUL", std::string("mail \0x", 7)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExecLine::parse(c.exec), std::nullopt) << c.label << ": " << c.exec;
    }
}

TEST(ExecLine, SaysWhetherItTakesDocuments) {
    EXPECT_FALSE(ExecLine::parse("clock --big")->takesDocuments());
    EXPECT_FALSE(ExecLine::parse("clock %i %c %k")->takesDocuments());
    for (const char* exec : {"mail %f", "mail %F", "mail --file=%u", "mail %U"}) {
        auto line = ExecLine::parse(exec);
        EXPECT_TRUE(line && line->takesDocuments()) << exec;
    }
}

TEST(ExecLine, StartsTheProgramItIsGivenInPlaceOfItsOwn) {
    std::optional<ExecLine> line = ExecLine::parse("mail %i %F");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->program(), "mail");
    qvplat::ExecContext noIcon{.name = "Mail", .icon = "", .entry = ""};
    EXPECT_EQ(line->commands("/usr/bin/mail", noIcon, {kFirst}),
              (Commands{{"/usr/bin/mail", kFirst}}))
        << "%i without an icon is nothing";
}

}  // namespace
