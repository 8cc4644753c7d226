#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QV_Lib/Utils/QV_Utils.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHost = fs::path(QV_TEST_DATA_DIR) / "QV_Lib" / "Utils" / "Host.app";

class ClientVersionTest : public testing::Test {
protected:
    // A host bundle whose Info.plist holds `entries`, made the main bundle.
    void useHostWith(const std::string& name, const std::string& entries) {
        fs::path bundle = fs::path(std::getenv("HOME")) / (name + ".app");
        fs::create_directories(bundle / "Contents");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << "<plist version=\"1.0\"><dict>" << entries << "</dict></plist>";
        environment_.set("QV_MAIN_BUNDLE", bundle.string());
    }
    static std::string shortVersion(const std::string& text) {
        return "<key>CFBundleShortVersionString</key><string>" + text + "</string>";
    }

    ScopedEnvironment environment_{"QV_MAIN_BUNDLE"};
};

}  // namespace

TEST_F(ClientVersionTest, ReadsTheHostBundlesVersion) {
    environment_.set("QV_MAIN_BUNDLE", kHost.string());
    int stage = -1;
    EXPECT_EQ(GetClientVersion(&stage), 0x010203);
    EXPECT_EQ(stage, 'b');
    EXPECT_EQ(GetClientVersion(), 0x010203) << "the stage is optional";
    std::string text;
    GetClientVersionString(text);
    EXPECT_EQ(text, "1.2.3b");
}

TEST_F(ClientVersionTest, PacksEachFormOfTheVersion) {
    const struct {
        const char* text;
        int packed;
        char stage;
        const char* shown;
    } cases[] = {
        {"1.2.3", 0x010203, ' ', "1.2.3 "},
        {"1.2d1", 0x010200, 'd', "1.2.0d"},
        {"2.0a3", 0x020000, 'a', "2.0.0a"},
        {"10.4.9", 0x100409, ' ', "10.4.9 "},
        {"99.9.9f2", 0x990909, ' ', "99.9.9 "},
        {"7", 0x070000, ' ', "7.0.0 "},
        {"1.2.3rc1", 0x010203, '?', "1.2.3?"},
        {"1.2.3b4x", 0x010203, '?', "1.2.3?"},
        {"0.0.0", 0, ' ', "0.0.0 "},
    };
    int index = 0;
    for (const auto& c : cases) {
        useHostWith("Host" + std::to_string(index++), shortVersion(c.text));
        int stage = -1;
        EXPECT_EQ(GetClientVersion(&stage), c.packed) << c.text;
        EXPECT_EQ(stage, c.stage) << c.text;
        std::string shown;
        GetClientVersionString(shown);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

TEST_F(ClientVersionTest, MissingOrUnreadableVersionIsZeroAndNotAvailable) {
    const struct {
        const char* label;
        std::string entries;
    } cases[] = {
        {"no version key", "<key>CFBundleName</key><string>Host</string>"},
        {"not a string", "<key>CFBundleShortVersionString</key><integer>3</integer>"},
        {"empty", shortVersion("")},
        {"no number", shortVersion("beta")},
        {"negative", shortVersion("-1.2")},
        {"minor beyond one digit", shortVersion("1.10")},
        {"major beyond two digits", shortVersion("100.1")},
        {"dot without a number", shortVersion("1..2")},
    };
    int index = 0;
    for (const auto& c : cases) {
        useHostWith("Unreadable" + std::to_string(index++), c.entries);
        int stage = -1;
        EXPECT_EQ(GetClientVersion(&stage), 0) << c.label;
        EXPECT_EQ(stage, -1) << c.label << ": the stage is left alone";
        std::string shown = "sentinel";
        GetClientVersionString(shown);
        EXPECT_EQ(shown, "N/A") << c.label;
    }
    environment_.set("QV_MAIN_BUNDLE", (fs::path(std::getenv("HOME")) / "missing").string());
    EXPECT_EQ(GetClientVersion(), 0) << "no main bundle";
}
