// The memo file on its own: a writer killed at any moment of a save leaves the old memo or the
// new one, whole, and the next reader takes it as the memo.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Memo/MemoPad/QV_MemoFile.h"
#include "Support/Memo/MemoPad/MemoPadTestSupport.h"
#include "Support/ShiftJISText.h"

namespace {

// A memo of many lines of Japanese with pictograms, of about `bytes` bytes.
std::string largeMemo(std::size_t bytes, const std::string& line) {
    // Whole lines are added, so no character is cut in two and the memo may pass `bytes` by less
    // than one line. An empty `line` would loop for ever.
    std::string memo;
    while (memo.size() < bytes) memo += line;
    return memo;
}

TEST(MemoFileTest, AWriterKilledDuringASaveLeavesTheOldMemoOrTheNewOneWhole) {
    QV_MemoFile file(QV_MemoPad::kToolFolder, QV_MemoPad::kFileName);
    const std::string first = largeMemo(1 << 20, sjis("電話帳のメモ") + memopadtest::kSun + "\r");
    const std::string second = largeMemo(700 << 10, sjis("予定：会議") + "\xF6\x59" + "abc\r");
    // Saved first so that the timed save replaces an existing memo, as the saves in the loop do.
    ASSERT_TRUE(file.Save(second));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(file.Save(first));
    const auto oneSave = std::chrono::steady_clock::now() - started;

    // The delay grows by 1/35 of a save each time: none for kill 0, one whole save for kill 35,
    // and 40/35 of one for kill 40.
    constexpr int kKills = 41;
    int killedWhileWriting = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string onDisk = memopadtest::fileBytes(memopadtest::memoFile());
        // The child is given the text that is not on disk, so a finished save can be told from one
        // that never took effect.
        const std::string& next = onDisk == first ? second : first;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit() leaves without running the exit handlers or flushing the buffers the child
        // copied from the test process.
        if (child == 0) _exit(file.Save(next) ? 0 : 1);
        // From at once to a little past a whole save.
        std::this_thread::sleep_for(oneSave * kill / (kKills - 6));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended before the signal counts as exited, not as killed.
        if (WIFSIGNALED(status)) ++killedWhileWriting;

        const std::string after = memopadtest::fileBytes(memopadtest::memoFile());
        EXPECT_TRUE(after == first || after == second)
            << "kill " << kill << ": " << after.size() << " bytes";
        const QV_MemoFile::Loaded loaded = file.Load();
        EXPECT_EQ(loaded.outcome, QV_MemoFile::Outcome::kRead) << "kill " << kill;
        EXPECT_EQ(loaded.text.size(), after.size());
    }
    // 41 / 2 is 20, so at least 21 children must have died by the signal.
    EXPECT_GT(killedWhileWriting, kKills / 2) << "most kills came before the save ended";
    EXPECT_TRUE(memopadtest::keptAside().empty());
}

TEST(MemoFileTest, MemoTextIsShiftJISWithThePictogramCodes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool memo;
    };
    // The NUL case gives its length of 3, since a plain literal would end at the NUL and be the
    // valid text "a".
    const Case cases[] = {
        {"empty", "", true},
        {"kanji, kana, half-width katakana", sjis("漢字かなｶﾅ"), true},
        {"pictograms of every carrier's area", "\xF0\x40\xF6\x59\xF8\x9F\xF9\xFC", true},
        {"tabs, line feeds and returns", "a\tb\nc\rd", true},
        {"a NUL", std::string("a\0b", 3), false},
        {"a lone lead byte at the end", "ab\x88", false},
        {"a lead byte before a byte no trail can be", "\x88\x7F", false},
        {"0x80", "\x80", false},
        {"0xA0", "\xA0", false},
        {"0xFD", "\xFD", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QV_MemoFile::IsMemoText(c.bytes), c.memo) << c.what;
    }
}

}  // namespace
