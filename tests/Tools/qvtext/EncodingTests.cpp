#include "Tools/qvtext/Encoding.h"

#include <gtest/gtest.h>

namespace qvtext {
namespace {

TEST(Encoding, NamesAsUsersTypeThemInAnyCase) {
    const struct {
        const char* name;
        Encoding encoding;
    } cases[] = {
        {"sjis", Encoding::ShiftJIS},
        {"Shift_JIS", Encoding::ShiftJIS},
        {"shift-jis", Encoding::ShiftJIS},
        {"CP932", Encoding::ShiftJIS},
        {"MS932", Encoding::ShiftJIS},
        {"Windows-31J", Encoding::ShiftJIS},
        {"MacJapanese", Encoding::MacJapanese},
        {"eucjp", Encoding::EUCJP},
        {"EUC-JP", Encoding::EUCJP},
        {"JIS", Encoding::ISO2022JP},
        {"ISO-2022-JP", Encoding::ISO2022JP},
        {"UTF8", Encoding::UTF8},
        {"utf-8", Encoding::UTF8},
        {"UTF-16", Encoding::UTF16},
        {"utf16", Encoding::UTF16},
        {"UTF-16BE", Encoding::UTF16BE},
        {"utf-16le", Encoding::UTF16LE},
        {"utf16le", Encoding::UTF16LE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodingNamed(c.name), c.encoding) << c.name;
    }
    for (const char* unknown : {"", "euc", "utf_8", "sjis ", "latin1", "iso-2022-jp-2"}) {
        EXPECT_EQ(encodingNamed(unknown), std::nullopt) << '"' << unknown << '"';
    }
    EXPECT_EQ(nameOf(Encoding::ShiftJIS), "sjis") << "messages use the command-line name";
    EXPECT_EQ(nameOf(Encoding::EUCJP), "eucjp");
}

}  // namespace
}  // namespace qvtext
