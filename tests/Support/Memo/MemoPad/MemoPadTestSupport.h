#pragma once
// The memo pad's tests: a pad attached to a content view that fills a shown window, with the
// editor tests' window, Edit menu, pictogram sheets and scripted person; the dirty states the
// pad reports are recorded, and the memo is looked for where the tool's documents live.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Memo/MemoPad/QV_MemoPad.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/QV_Lib/Editor/EditorTestSupport.h"

namespace memopadtest {

// A pictogram code's two bytes, and the character of the private-use area that a person's
// input method gives for it (code page 932's user-defined area, 188 codes to a lead byte).
inline std::string codeBytes(int code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}
inline std::u16string typedPictogram(int code) {
    const int trail = code & 0xFF;
    return std::u16string(1, static_cast<char16_t>(0xE000 + ((code >> 8) - 0xF0) * 188 + trail -
                                                   (trail >= 0x80 ? 0x41 : 0x40)));
}

// The docomo sun.
inline const std::string kSun = codeBytes(0xF89F);
inline const std::u16string kSunTyped = typedPictogram(0xF89F);

inline std::filesystem::path documentsFolder() {
    return std::filesystem::path(std::getenv("HOME")) / "Documents" / "Quenvar" / "Memo";
}
inline std::filesystem::path memoFile() { return documentsFolder() / "Memo.txt"; }

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files beside the memo whose names start with the memo's and go on.
inline std::vector<std::filesystem::path> keptAside() {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(documentsFolder(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Memo.txt.damaged-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// The references are in tests/Memo/MemoPad/expected.
inline testing::AssertionResult matchesReference(cairo_surface_t* image, const std::string& name) {
    if (!image) return testing::AssertionFailure() << "no image of " << name;
    return qvtest::matchesExpectedImage(
        drawingtest::pixelsOf(image), qvtest::expectedImagePath("Memo/MemoPad", name),
        drawingtest::kImageTolerance,
        [image](const std::string& to) { return qvplat::writePNG(image, to); });
}

class MemoPadTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        editortest::EditorTest::SetUp();
        QV_SpecialChars::CreateSpecialChars(0);
        content_ = viewtest::addView(window_->content(), CGRectMake(0, 0, 400, 300));
    }

    void TearDown() override {
        pads_.clear();
        editortest::EditorTest::TearDown();
    }

    // A new pad attached to the content view, recording what it reports.
    QV_MemoPad& attachPad() {
        pads_.push_back(std::make_unique<QV_MemoPad>());
        QV_MemoPad& pad = *pads_.back();
        pad.SetDirtyCallback([this](bool dirty) { dirtySeen_.push_back(dirty); });
        pad.Attach(content_);
        return pad;
    }

    HIViewRef content_ = nullptr;
    std::vector<std::unique_ptr<QV_MemoPad>> pads_;
    std::vector<bool> dirtySeen_;
};

}  // namespace memopadtest
