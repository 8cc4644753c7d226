// Texts read from the resource chain, with the fixture's resource file opened on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Files/Resources.h"
#include "QV_Lib/Utils/QV_Utils.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTexts = fs::path(QV_TEST_DATA_DIR) / "QV_Lib" / "Resources" / "Texts.bundle" /
                        "Contents" / "Resources" / "Texts.rsrc";

class SystemResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        FSRef ref{};
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(kTexts.c_str()), &ref, nullptr),
                  noErr)
            << kTexts;
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &refNum_), noErr);
    }
    void TearDown() override {
        if (refNum_ != -1) CloseResFile(refNum_);
    }

    ResFileRefNum refNum_ = -1;
};

}  // namespace

TEST_F(SystemResourcesTest, GetSystemTextGivesTheResourceBytesUnchanged) {
    const struct {
        const char* label;
        int id;
        std::string expected;
    } cases[] = {
        {"text with a CR line end", 128, "Hello,\rworld"},
        {"Shift-JIS text", 129, "\x83\x81\x83\x82"},
        {"an empty resource", 130, ""},
    };
    for (const auto& c : cases) {
        std::string text = "sentinel";
        GetSystemText(c.id, text);
        EXPECT_EQ(text, c.expected) << c.label;
    }
}

TEST_F(SystemResourcesTest, GetSystemTextThrowsForAMissingResourceAndKeepsTheOutput) {
    const struct {
        const char* label;
        int id;
    } cases[] = {
        {"an id the file lacks", 131},
        {"an id whose low 16 bits name resource 128", 65536 + 128},
    };
    for (const auto& c : cases) {
        std::string text = "sentinel";
        try {
            GetSystemText(c.id, text);
            ADD_FAILURE() << c.label << ": expected QV_Error -1400, nothing was thrown";
        } catch (const QV_Error& error) {
            EXPECT_EQ(error.mErrorCode, -1400) << c.label;
            EXPECT_STREQ(error.mFile, "QV_Lib/Utils/QV_Utils") << c.label;
            EXPECT_STREQ(error.mMessage, "") << c.label;
        }
        EXPECT_EQ(text, "sentinel") << c.label << ": the output was written";
    }
}

TEST_F(SystemResourcesTest, GetSystemStringGivesTheListsItemOrEmpty) {
    const struct {
        const char* label;
        int listId;
        int index;
        std::string expected;
    } cases[] = {
        {"the first item", 128, 1, "first"},
        {"a Shift-JIS item", 128, 2, "\x93\xf1\x94\xd4\x96\xda"},
        {"an empty item", 128, 3, ""},
        {"an index past the last item", 128, 4, ""},
        {"index 0", 128, 0, ""},
        {"a missing list", 129, 1, ""},
        {"a list id whose low 16 bits name list 128", 65536 + 128, 1, ""},
        {"an index whose low 16 bits name item 1", 128, 65536 + 1, ""},
    };
    for (const auto& c : cases) {
        std::string text = "sentinel";
        GetSystemString(c.listId, c.index, text);
        EXPECT_EQ(text, c.expected) << c.label;
    }
}
