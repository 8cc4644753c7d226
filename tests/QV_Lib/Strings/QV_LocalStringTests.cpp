#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "Support/Bundles.h"

namespace {

const std::string kFixtures = std::string(QV_TEST_DATA_DIR) + "/QV_Lib";

std::string utf8(const QV_String& s) {
    std::string out = "sentinel";
    s.GetUTF8(out);
    return out;
}

// The host's bundle is the main bundle; the tool's is opened by folder. The
// class-wide tool bundle is put back to unset after each test.
class LocalStrings : public testing::Test {
protected:
    void SetUp() override {
        setenv("QV_MAIN_BUNDLE", (kFixtures + "/Host.bundle").c_str(), 1);
        tool_ = qvtest::createBundleAt(kFixtures + "/Tool.bundle");
        ASSERT_NE(tool_, nullptr);
        host_ = qvtest::createBundleAt(kFixtures + "/Host.bundle");
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override {
        QV_LocalString::mToolBundle = nullptr;
        CFRelease(tool_);
        CFRelease(host_);
    }

    CFBundleRef tool_ = nullptr;
    CFBundleRef host_ = nullptr;
};

}  // namespace

TEST_F(LocalStrings, LoadLooksKeysUpInTheMainBundle) {
    QV_LocalString s;
    s.Load(CFSTR("GeneralYes"));
    EXPECT_EQ(utf8(s), "はい");
    s.Load(CFSTR("DiskFull"), CFSTR("Alerts"));
    EXPECT_EQ(utf8(s), "ディスクがいっぱいです");
    std::string sjis;
    s.GetSJIS(sjis);
    EXPECT_EQ(sjis,
              "\x83\x66\x83\x42\x83\x58\x83\x4e\x82\xaa\x82\xa2\x82\xc1\x82\xcf\x82\xa2"
              "\x82\xc5\x82\xb7");
}

TEST_F(LocalStrings, MissingKeyGivesTheKeyItself) {
    const struct {
        const char* label;
        void (*load)(QV_LocalString&, CFBundleRef tool);
    } cases[] = {
        {"main bundle", [](QV_LocalString& s, CFBundleRef) { s.Load(CFSTR("NoSuchKey")); }},
        {"named table",
         [](QV_LocalString& s, CFBundleRef) { s.Load(CFSTR("NoSuchKey"), CFSTR("Alerts")); }},
        {"missing table",
         [](QV_LocalString& s, CFBundleRef) { s.Load(CFSTR("NoSuchKey"), CFSTR("Absent")); }},
        {"given bundle",
         [](QV_LocalString& s, CFBundleRef tool) { s.Load(CFSTR("NoSuchKey"), tool); }},
        {"tool bundle", [](QV_LocalString& s, CFBundleRef) { s.LoadFromTool(CFSTR("NoSuchKey")); }},
    };
    QV_LocalString::mToolBundle = tool_;
    for (const auto& c : cases) {
        QV_LocalString s;
        c.load(s, tool_);
        EXPECT_EQ(utf8(s), "NoSuchKey") << c.label;
    }
}

TEST_F(LocalStrings, NullKeyTableOrBundleClearsTheText) {
    const struct {
        const char* label;
        void (*load)(QV_LocalString&);
    } cases[] = {
        {"null key", [](QV_LocalString& s) { s.Load(nullptr); }},
        {"null key with table", [](QV_LocalString& s) { s.Load(nullptr, CFSTR("Alerts")); }},
        {"null table",
         [](QV_LocalString& s) { s.Load(CFSTR("GeneralYes"), static_cast<CFStringRef>(nullptr)); }},
        {"null bundle",
         [](QV_LocalString& s) { s.Load(CFSTR("GeneralYes"), static_cast<CFBundleRef>(nullptr)); }},
        {"null tool table",
         [](QV_LocalString& s) {
             s.LoadFromTool(CFSTR("ToolLabel"), static_cast<CFStringRef>(nullptr));
         }},
        {"null tool key", [](QV_LocalString& s) { s.LoadFromTool(nullptr); }},
    };
    QV_LocalString::mToolBundle = tool_;
    for (const auto& c : cases) {
        QV_LocalString s(CFSTR("GeneralNo"), host_);
        ASSERT_EQ(utf8(s), "いいえ");
        c.load(s);
        EXPECT_EQ(static_cast<CFStringRef>(s), nullptr) << c.label << ": the earlier text goes";
        EXPECT_EQ(utf8(s), "") << c.label;
    }
}

TEST_F(LocalStrings, LoadFromToolUsesTheBundleStoredLast) {
    QV_LocalString s(CFSTR("ToolLabel"), host_);
    EXPECT_EQ(utf8(s), "ToolLabel") << "the host has no such entry";

    s.LoadFromTool(CFSTR("ToolLabel"));
    EXPECT_EQ(static_cast<CFStringRef>(s), nullptr) << "no tool bundle yet: empty";

    QV_LocalString::mToolBundle = tool_;
    s.LoadFromTool(CFSTR("ToolLabel"));
    EXPECT_EQ(utf8(s), "メモ");
    s.LoadFromTool(CFSTR("HelpIndex"), CFSTR("Help"));
    EXPECT_EQ(utf8(s), "Help/index.html");

    QV_LocalString::mToolBundle = host_;
    s.LoadFromTool(CFSTR("GeneralCancel"));
    EXPECT_EQ(utf8(s), "キャンセル");
}

TEST_F(LocalStrings, LookupsReleaseWhatTheyCopy) {
    QV_LocalString::mToolBundle = tool_;
    {
        // Tables are read and cached on first use; count only after that.
        QV_LocalString warm;
        warm.Load(CFSTR("GeneralYes"));
        warm.Load(CFSTR("DiskFull"), CFSTR("Alerts"));
        warm.LoadFromTool(CFSTR("ToolLabel"));
        warm.LoadFromTool(CFSTR("HelpIndex"), CFSTR("Help"));
    }
    std::size_t before = qvplat::Object::liveCount();
    {
        QV_LocalString s(CFSTR("ToolLabel"), tool_);
        s.Load(CFSTR("GeneralYes"));
        s.Load(CFSTR("Missing"));
        s.Load(CFSTR("DiskFull"), CFSTR("Alerts"));
        s.LoadFromTool(CFSTR("ToolLabel"));
        s.LoadFromTool(CFSTR("HelpIndex"), CFSTR("Help"));
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}
