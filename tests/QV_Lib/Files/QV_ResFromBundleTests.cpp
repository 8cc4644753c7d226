// A bundle's resource file made current for a scope, then the previous chain restored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QV_Lib/Files/QV_ResFromBundle.h"
#include "Support/Bundles.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTextsBundle = fs::path(QV_TEST_DATA_DIR) / "QV_Lib" / "Resources" / "Texts.bundle";

class ResFromBundleTest : public testing::Test {
protected:
    // The fixture's resource file opened directly, so that the file current before a scope
    // is neither the system file nor the one the scope opens.
    void SetUp() override {
        FSRef ref{};
        fs::path file = kTextsBundle / "Contents" / "Resources" / "Texts.rsrc";
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr),
                  noErr);
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &previous_), noErr);
    }
    void TearDown() override {
        if (bundle_) CFRelease(bundle_);
        if (previous_ != -1) CloseResFile(previous_);
    }

    CFBundleRef bundleAt(const fs::path& folder) {
        bundle_ = qvtest::createBundleAt(folder);
        EXPECT_NE(bundle_, nullptr) << folder;
        return bundle_;
    }

    ResFileRefNum previous_ = -1;
    CFBundleRef bundle_ = nullptr;
    ScopedEnvironment environment_{"QV_MAIN_BUNDLE"};
};

}  // namespace

TEST_F(ResFromBundleTest, MakesTheBundlesResourceFileCurrentForItsScope) {
    CFBundleRef bundle = bundleAt(kTextsBundle);
    ResFileRefNum inside = -1;
    testing::internal::CaptureStdout();
    {
        QV_ResFromBundle scope(CFSTR("Texts"), bundle);
        inside = CurResFile();
        EXPECT_NE(Get1Resource('TEXT', 128), nullptr) << "the opened file is searched first";
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(inside, previous_) << "the scope opened no file of its own";
    EXPECT_NE(inside, 0);
    EXPECT_EQ(CurResFile(), previous_);
    UseResFile(inside);
    EXPECT_EQ(ResError(), resFNotFound) << "the scope's file is still open after the scope";
}

TEST_F(ResFromBundleTest, TakesTheMainBundleWhenNoneIsGiven) {
    environment_.set("QV_MAIN_BUNDLE", kTextsBundle.string());
    QV_ResFromBundle scope(CFSTR("Texts"), nullptr);
    EXPECT_NE(CurResFile(), previous_);
    EXPECT_NE(Get1Resource('TEXT', 128), nullptr);
}

TEST_F(ResFromBundleTest, RestoresTheRememberedFileWhateverBecameCurrentInside) {
    const struct {
        const char* label;
        CFStringRef name;
    } cases[] = {
        {"a resource the bundle has", CFSTR("Texts")},
        {"a resource the bundle lacks", CFSTR("Absent")},
    };
    CFBundleRef bundle = bundleAt(kTextsBundle);
    for (const auto& c : cases) {
        {
            QV_ResFromBundle scope(c.name, bundle);
            UseResFile(0);
        }
        EXPECT_EQ(CurResFile(), previous_) << c.label;
    }
}

TEST_F(ResFromBundleTest, AResourceTheBundleLacksChangesAndPrintsNothing) {
    CFBundleRef bundle = bundleAt(kTextsBundle);
    testing::internal::CaptureStdout();
    {
        QV_ResFromBundle scope(CFSTR("Absent"), bundle);
        EXPECT_EQ(CurResFile(), previous_);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(CurResFile(), previous_);
}

TEST_F(ResFromBundleTest, AFileThatIsNoResourceFileIsReportedAndLeftClosed) {
    fs::path folder = fs::path(std::getenv("HOME")) / "Broken.bundle";
    fs::create_directories(folder / "Contents" / "Resources");
    std::ofstream(folder / "Contents" / "Info.plist") << "<plist version=\"1.0\"><dict/></plist>";
    std::ofstream(folder / "Contents" / "Resources" / "Broken.rsrc") << "no resource file here";
    CFBundleRef bundle = bundleAt(folder);
    testing::internal::CaptureStdout();
    {
        QV_ResFromBundle scope(CFSTR("Broken"), bundle);
        EXPECT_EQ(CurResFile(), previous_);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "QV_ResFromBundle : FSOpenResourceFile Error = -199.\n"
              "QV_ResFromBundle : Error = -199.\n");
    EXPECT_EQ(CurResFile(), previous_);
}
