#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/ScopedEnvironment.h"
#include "QV_Lib/Tool/QV_Bundle.h"

namespace {

namespace fs = std::filesystem;

CFBundleRef openBundle(const fs::path& folder) {
    const std::string& text = folder.native();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()),
        true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
}

// A bundle in the home folder whose Info.plist holds `entries`.
fs::path writeBundle(const std::string& name, const std::string& entries) {
    const fs::path folder = fs::path(std::getenv("HOME")) / name;
    fs::create_directories(folder / "Contents");
    std::ofstream(folder / "Contents" / "Info.plist")
        << "<plist version=\"1.0\"><dict>" << entries << "</dict></plist>";
    return folder;
}

std::string version(const std::string& text) {
    return "<key>CFBundleShortVersionString</key>" + text;
}

class QV_BundleTest : public testing::Test {
protected:
    void SetUp() override {
        mEnvironment.set("QV_MAIN_BUNDLE",
                         writeBundle("Host.app", version("<string>5.0.1</string>")).string());
        mSample = openBundle(fs::path(QV_TEST_DATA_DIR) / "Bundles" / "Sample.qvtool");
        ASSERT_NE(mSample, nullptr);
    }
    void TearDown() override { CFRelease(mSample); }

    ScopedEnvironment mEnvironment{"QV_MAIN_BUNDLE"};
    CFBundleRef mSample = nullptr;
};

TEST_F(QV_BundleTest, InitializeKeepsTheBundlesIdentityCodesAndBothVersions) {
    QV_Bundle record;
    record.Initialize(mSample);
    EXPECT_EQ(record.mBundle, mSample);
    EXPECT_TRUE(CFEqual(record.mIdentifier, CFSTR("jp.quenvar.tests.sample")));
    EXPECT_EQ(record.mCreator, static_cast<OSType>('QVsm'));
    EXPECT_EQ(record.mType, static_cast<OSType>('BNDL'));
    EXPECT_TRUE(CFEqual(record.mShortVersion, CFSTR("1.2")));
    EXPECT_TRUE(CFEqual(record.mMainShortVersion, CFSTR("5.0.1")));
}

TEST_F(QV_BundleTest, WithoutABundleTheMainBundleServes) {
    QV_Bundle record;
    record.Initialize(nullptr);
    EXPECT_EQ(record.mBundle, CFBundleGetMainBundle());
    EXPECT_TRUE(CFEqual(record.mShortVersion, CFSTR("5.0.1")));
}

TEST_F(QV_BundleTest, TheRecordReleasesWhatItRetainedWhenItGoesOrIsFilledAgain) {
    const CFStringRef identifier = CFBundleGetIdentifier(mSample);
    const CFIndex before = CFGetRetainCount(identifier);
    {
        QV_Bundle record;
        record.Initialize(mSample);
        EXPECT_EQ(CFGetRetainCount(identifier), before + 1);
        record.Initialize(mSample);
        EXPECT_EQ(CFGetRetainCount(identifier), before + 1) << "the first fill was let go";
    }
    EXPECT_EQ(CFGetRetainCount(identifier), before);
}

TEST_F(QV_BundleTest, AVersionThatIsAbsentOrNoStringIsLeftNull) {
    for (const std::string& entries : {std::string(), version("<integer>3</integer>")}) {
        CFBundleRef bundle =
            openBundle(writeBundle("Tool" + std::to_string(entries.size()), entries));
        QV_Bundle record;
        record.Initialize(bundle);
        EXPECT_EQ(record.mShortVersion, nullptr) << entries;
        EXPECT_EQ(record.mIdentifier, nullptr) << entries;
        CFRelease(bundle);
    }
}

}  // namespace
