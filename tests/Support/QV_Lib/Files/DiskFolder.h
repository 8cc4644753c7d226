#pragma once
// A fresh folder under the test's temporary home, with QV_Path values for the names in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QV_Lib/Files/QV_FilePath.h"

namespace qvtest {

namespace fs = std::filesystem;

class DiskFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(std::getenv("HOME")) / "disk";
        fs::create_directories(root);
    }

    // The path of an existing object, resolved by the platform.
    static QV_Path existing(const fs::path& where) {
        FSRef ref;
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(where.c_str()), &ref, nullptr),
                  noErr)
            << where << " should exist";
        QV_Path path;
        path.SetFSRef(ref);
        return path;
    }

    // `name` in the existing folder `folder`, whether or not it exists.
    static QV_Path inFolder(const fs::path& folder, const char* name) {
        QV_Path path = existing(folder);
        path.ChangeDirectory();
        path.SetFileName(name);
        return path;
    }

    static void write(const fs::path& where, const std::string& bytes) {
        std::ofstream(where, std::ios::binary) << bytes;
    }

    static std::string read(const fs::path& where) {
        std::ifstream in(where, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string fullPath(const QV_Path& path) {
        std::string out;
        path.GetFullPath(out, true);
        return out;
    }

    fs::path root;
};

}  // namespace qvtest
