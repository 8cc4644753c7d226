#pragma once
// The generated glyph sheets opened on the resource chain for one test, and the current
// special-character object freed after it.

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Files/Resources.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace sctest {

inline const std::filesystem::path kSpecialCharsFile =
    std::filesystem::path(QV_TEST_DATA_DIR) / ".." / ".." / "Resources" / "SpecialChars.rsrc";

// Opens a resource file on top of the chain until it ends.
class OpenResourceFile {
public:
    explicit OpenResourceFile(const std::filesystem::path& path) {
        FSRef ref{};
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr)
            << path;
        EXPECT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &refNum_), noErr) << path;
    }
    ~OpenResourceFile() { close(); }
    OpenResourceFile(const OpenResourceFile&) = delete;
    OpenResourceFile& operator=(const OpenResourceFile&) = delete;

    void close() {
        if (refNum_ > 0) CloseResFile(refNum_);
        refNum_ = -1;
    }

private:
    ResFileRefNum refNum_ = -1;
};

class SpecialCharsTest : public testing::Test {
protected:
    void TearDown() override {
        // Tests that hand over an object of their own put it back to null themselves.
        QV_SpecialChars::FreeSpecialChars();
    }

    OpenResourceFile sheets_{kSpecialCharsFile};
};

}  // namespace sctest
