#pragma once
// Shared pieces of the nib tests: a bundle folder under the test's HOME holding the nibs a
// test writes, and a fixture that counts objects from the moment the bundle is open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Bundles.h"
#include "Support/ScopedEnvironment.h"

namespace nibtest {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A nib document around the given objects.
inline std::string nib(const std::string& objects) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nib version=\"1\">\n" + objects +
           "\n</nib>\n";
}

inline std::string utf8(CFStringRef text) { return qvplat::String::toUTF8(text); }

inline CFBundleRef bundleAt(const fs::path& folder) {
    CFBundleRef bundle = qvtest::createBundleAt(folder);
    EXPECT_NE(bundle, nullptr) << folder;
    return bundle;
}

class NibTest : public testing::Test {
protected:
    void TearDown() override {
        ClearMenuBar();
        EXPECT_EQ(qvplat::Object::liveCount(), liveBefore_) << "objects leaked";
    }

    fs::path bundleFolder() const { return fs::path(std::getenv("HOME")) / "Test.qvtool"; }
    fs::path resources() const { return bundleFolder() / "Contents" / "Resources"; }

    // Tool.nib (or another name) in the resources, or in a localization's .lproj folder.
    void writeNib(const std::string& text, const std::string& name = "Tool",
                  const std::string& localization = "") {
        fs::path folder =
            localization.empty() ? resources() : resources() / (localization + ".lproj");
        writeFile(folder / (name + ".nib"), text);
    }

    // The bundle, made once its files are written. Bundles live as long as the process, so
    // objects are counted from here on.
    CFBundleRef bundle() {
        if (!bundle_) {
            writeFile(bundleFolder() / "Contents" / "Info.plist",
                      "<plist version=\"1.0\"><dict>"
                      "<key>CFBundleIdentifier</key><string>jp.quenvar.tests.nib</string>"
                      "<key>CFBundleDevelopmentRegion</key><string>en</string>"
                      "</dict></plist>");
            bundle_ = bundleAt(bundleFolder());
            liveBefore_ = qvplat::Object::liveCount();
        }
        return bundle_;
    }

    // The nib "Tool" of the bundle, opened with the given text.
    IBNibRef openNib(const std::string& text) {
        writeNib(text);
        IBNibRef ref = nullptr;
        EXPECT_EQ(CreateNibReferenceWithCFBundle(bundle(), CFSTR("Tool"), &ref), noErr);
        return ref;
    }

    ScopedEnvironment environment_{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "QV_MAIN_BUNDLE"};

private:
    CFBundleRef bundle_ = nullptr;
    std::size_t liveBefore_ = qvplat::Object::liveCount();
};

// Closes the nib at the end of the scope.
class ScopedNib {
public:
    explicit ScopedNib(IBNibRef nib) : nib_(nib) {}
    ~ScopedNib() {
        if (nib_) DisposeNibReference(nib_);
    }
    ScopedNib(const ScopedNib&) = delete;
    ScopedNib& operator=(const ScopedNib&) = delete;
    operator IBNibRef() const { return nib_; }

private:
    IBNibRef nib_;
};

}  // namespace nibtest
