// A whole session with the Memo tool, through qvhost and a script as a person would have it:
// Japanese text with pictograms typed into the memo, the carrier switched in the preferences
// and the pictograms redrawn from the new carrier's set, and, after quitting, the memo found
// again as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/Host/ScreenPng.h"

namespace {

namespace fs = std::filesystem;

// The first line of the memo on the screen, and the parts of it that hold kana and pictograms.
struct Area {
    int left, top, right, bottom;
};
constexpr Area kKana{228, 90, 262, 110};
constexpr Area kPictograms{262, 90, 300, 110};
// The line's text, up to the caret that the first session's focused memo shows after it; the
// memo of a session just started has no focus and so no caret.
constexpr Area kText{228, 90, 343, 110};

// The preferences' carrier pop-up button and the window's close box, from docs/Host.md's
// layout: SoftBank is two below docomo, au one above SoftBank.
constexpr const char* kSession =
    "key , cmd\n"
    "click 518 164\n"
    "key down\n"
    "key down\n"
    "key return\n"
    "click 314 129\n"
    "click 500 400\n"
    "type \xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3\xEE\x91\xA9\xEE\x91\xAA"
    "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\xEE\x91\xB8\n"  // メモ帳, 2 pictograms, テスト, 1
    "wait 100\n"
    "screenshot softbank.png\n"
    "key , cmd\n"
    "click 518 164\n"
    "key up\n"
    "key return\n"
    "click 314 129\n"
    "wait 100\n"
    "screenshot au.png\n";

// メモ帳, F641 F642, テスト, F650 in Shift-JIS: the pictograms kept as their codes.
const std::string kMemoBytes =
    "\x83\x81\x83\x82\x92\xA0\xF6\x41\xF6\x42\x83\x65\x83\x58\x83\x67\xF6\x50";

int runQvhost(const std::string& arguments, const fs::path& folder) {
    const std::string command = "cd '" + folder.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY '" QV_QVHOST_PATH "' " +
                                arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using Screenshot = hosttest::ScreenPng;

// How many pixels of the area differ between the two screens.
int differing(const Screenshot& a, const Screenshot& b, Area area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

int inked(const Screenshot& shot, Area area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += shot.at(x, y) != 0xFFFFFFFFu;
    }
    return count;
}

TEST(MemoSession, TypedPictogramsFollowTheCarrierAndTheMemoOutlivesTheSession) {
    const fs::path home = std::getenv("HOME");
    std::ofstream(home / "session.txt") << kSession;
    ASSERT_EQ(runQvhost("--script session.txt", home), 0);

    std::ifstream saved(home / "Documents" / "Quenvar" / "Memo" / "Memo.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, kMemoBytes.size()), kMemoBytes) << "saved when the host quit";

    Screenshot softbank(home / "softbank.png");
    Screenshot au(home / "au.png");
    ASSERT_TRUE(softbank.read() && au.read());
    EXPECT_GT(inked(softbank, kKana), 40) << "the kana are there";
    EXPECT_GT(inked(softbank, kPictograms), 200) << "so are the pictograms";
    EXPECT_LT(differing(softbank, au, kKana), 10) << "the kana stay as they were";
    EXPECT_GT(differing(softbank, au, kPictograms), 200) << "the pictograms are au's now";

    ASSERT_EQ(runQvhost("--screenshot again.png", home), 0);
    Screenshot again(home / "again.png");
    ASSERT_TRUE(again.read());
    EXPECT_LT(differing(au, again, kText), 10) << "the memo and the carrier, as they were";
}

}  // namespace
