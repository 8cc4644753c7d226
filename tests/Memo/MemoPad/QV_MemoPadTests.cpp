// The memo pad as a person uses it: Japanese text and pictograms typed into it and found in
// the tool's documents folder, the memo restored, the dirty state, a damaged file kept aside,
// the layout following the view.

#include <string>
#include <vector>

#include "Memo/MemoPad/QV_MemoMessages.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Tool/QV_MainService.h"
#include "Support/Memo/MemoPad/MemoPadTestSupport.h"
#include "Support/QV_Lib/Tool/RecordingHost.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ShiftJISText.h"

namespace {

using memopadtest::fileBytes;
using memopadtest::kSun;
using memopadtest::kSunTyped;
using memopadtest::memoFile;
using memopadtest::writeFile;

// Drives a memo pad from attaching to saving and detaching, and compares its text with the bytes
// of the memo file. Attaching reads the file or puts a damaged one aside, typing makes the pad
// dirty, and saving writes the file and makes it clean again. Some tests use the fixture's
// attachPad(); those about the default reports to the host build a pad by hand with a HostFacade
// in place. Such pads must be cleared before the facade goes, because the fixture's list of pads
// outlives a test's local objects.
class MemoPadFileTest : public memopadtest::MemoPadTest {};

// The built Memo bundle's strings as the tool's, in one language, for the life of the object.
class ToolStringsIn {
public:
    // The language is set before the bundle is opened and its strings are read. One object at a
    // time: the destructor sets the shared bundle pointer to null, not to what it was before, so
    // an inner object would take the strings away from an outer one.
    explicit ToolStringsIn(const char* language)
        : environment_({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        setenv("LANGUAGE", language, 1);
        const std::string bundlePath = QV_MEMO_BUNDLE;
        // The last argument says that the path is a folder, as a bundle is.
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(bundlePath.c_str()),
            static_cast<CFIndex>(bundlePath.size()), true);
        // The bundle is this object's own reference, given up in the destructor; the URL is needed
        // for this call only.
        bundle_ = CFBundleCreate(nullptr, url);
        CFRelease(url);
        // An ASSERT cannot be used in a constructor, so a missing bundle is recorded as a failure
        // and the object lives on with null, which the destructor allows for.
        EXPECT_NE(bundle_, nullptr) << bundlePath;
        QV_LocalString::mToolBundle = bundle_;
    }
    // The shared pointer is cleared first, so it never points to a bundle already released.
    ~ToolStringsIn() {
        QV_LocalString::mToolBundle = nullptr;
        if (bundle_) CFRelease(bundle_);
    }
    ToolStringsIn(const ToolStringsIn&) = delete;
    ToolStringsIn& operator=(const ToolStringsIn&) = delete;

private:
    // Declared before the bundle, so it is set up before the constructor changes LANGUAGE and is
    // destroyed last.
    ScopedEnvironment environment_;
    CFBundleRef bundle_ = nullptr;
};

// The host's callback table behind the facade, which the pad tells by default, for the life of
// the object however the test ends.
class HostFacade {
public:
    // The signature has to be in place before Initialize() is given the info. The tests find the
    // same 'QVMM' as the first argument of the SetDirtyFlag calls.
    HostFacade() {
        info_.mSignature = 'QVMM';
        QV_MainService::Initialize(bundle_, &info_, &host.mTable);
    }
    // Takes the table and the info back from the facade before the members that hold them are
    // destroyed.
    ~HostFacade() { QV_MainService::Initialize(bundle_, nullptr, nullptr); }
    HostFacade(const HostFacade&) = delete;
    HostFacade& operator=(const HostFacade&) = delete;

    // Public because the tests read its list of calls and clear it between steps.
    tooltest::RecordingHost host;

private:
    QV_Bundle bundle_;
    QV_ToolInfo info_{};
};

TEST_F(MemoPadFileTest, TypedJapaneseAndPictogramsAreSavedAsShiftJISWithTheirCodes) {
    QV_MemoPad& pad = attachPad();
    clickView(pad.EditorView());
    typeKeys(u"電話帳");
    typeKeys(kSunTyped);
    typeKeys(u"memo");
    // The Return key, by its character and its key code; the memo keeps it as a single "\r".
    pressKey(qvplat::Key{0x0D, 36});
    typeKeys(u"ﾒﾓ");
    // The half-width katakana take one byte each in Shift-JIS and the kanji two, so both widths
    // are covered.
    const std::string expected = sjis("電話帳") + kSun + "memo\r" + sjis("ﾒﾓ");
    EXPECT_EQ(hex(pad.Text()), hex(expected));
    EXPECT_FALSE(std::filesystem::exists(memoFile())) << "nothing is written before a save";
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(hex(fileBytes(memoFile())), hex(expected));
}

TEST_F(MemoPadFileTest, TheMemoIsRestoredWhenAPadIsAttachedAgain) {
    const std::string memo = sjis("予定：") + kSun + sjis("会議\r明日");
    writeFile(memoFile(), memo);
    QV_MemoPad& first = attachPad();
    EXPECT_EQ(hex(first.Text()), hex(memo));
    EXPECT_EQ(first.Message(), "");
    clickView(first.EditorView());
    typeKeys(u"!");
    ASSERT_TRUE(first.Save());
    // Detaching empties the pad, so the text found in the second pad can only have come from the
    // file.
    first.Detach();
    EXPECT_EQ(first.Text(), "");

    QV_MemoPad& second = attachPad();
    EXPECT_EQ(hex(second.Text()), hex(memo + "!")) << "typed at the caret, which starts at 0";
}

TEST_F(MemoPadFileTest, TheDirtyStateIsReportedEachTimeItChanges) {
    QV_MemoPad& pad = attachPad();
    EXPECT_TRUE(dirtySeen_.empty()) << "a restored memo is clean";
    clickView(pad.EditorView());
    // Two keys but one report: the second letter leaves the state dirty, as it was.
    typeKeys(u"ab");
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true})) << "once, not per key";
    EXPECT_TRUE(pad.IsDirty());
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false}));
    // The "c" makes the memo differ from the saved "ab" and the backspace makes it equal again, so
    // true and false are both reported without a save.
    typeKeys(u"c");
    pressKey(editortest::kBackspaceKey);
    EXPECT_EQ(dirtySeen_, (std::vector<bool>{true, false, true, false}))
        << "the editor holds what the file holds again";
    typeKeys(kSunTyped);
    EXPECT_EQ(dirtySeen_.back(), true) << "text through the input method";
    // Read before detaching, to be compared afterwards: the pictogram just typed must not reach
    // the file.
    const std::string onDisk = fileBytes(memoFile());
    pad.Detach();
    EXPECT_EQ(dirtySeen_.back(), false) << "the unsaved edit went with the editor";
    EXPECT_EQ(fileBytes(memoFile()), onDisk) << "detaching does not save";
}

TEST_F(MemoPadFileTest, TheMemoOutlivesTheWindowItsViewWasIn) {
    auto other = std::make_unique<inputtest::ShownWindow>(windowtest::rect(450, 600, 650, 900));
    HIViewRef content = viewtest::addView(other->content(), CGRectMake(0, 0, 300, 200));
    // Without this reference the view would go with its window below, and the pad could not be
    // moved to another one.
    CFRetain(content);  // the tool's own reference, as it keeps its content view
    // Built by hand because this pad belongs on the second window's view, not on the fixture's own
    // content view.
    pads_.push_back(std::make_unique<QV_MemoPad>());
    QV_MemoPad& pad = *pads_.back();
    pad.Attach(content);
    clickView(pad.EditorView());
    typeKeys(u"メモ");
    // Destroys the window while the pad is attached and has unsaved text.
    other.reset();
    EXPECT_EQ(hex(pad.Text()), hex(sjis("メモ"))) << "kept for the next window";
    ASSERT_TRUE(pad.Save());
    EXPECT_EQ(hex(fileBytes(memoFile())), hex(sjis("メモ")));

    // Puts the same view, pad and all, into the fixture's window; Attach() is not called again.
    HIViewAddSubview(content_, content);
    clickView(pad.EditorView());
    typeKeys(u"帳");
    EXPECT_EQ(hex(pad.Text()), hex(sjis("メモ帳"))) << "set up again in the new window";
    // The pad goes before the last reference to the view it is attached to.
    pads_.clear();
    CFRelease(content);
}

TEST_F(MemoPadFileTest, ByDefaultTheHostIsToldOfTheDirtyStateAndOfADamagedMemo) {
    HostFacade facade;
    tooltest::RecordingHost& host = facade.host;
    // A NUL is not memo text, so four of them make a damaged memo and attaching has something to
    // report.
    writeFile(memoFile(), std::string(4, '\0'));
    pads_.push_back(std::make_unique<QV_MemoPad>());
    QV_MemoPad& pad = *pads_.back();
    pad.Attach(content_);
    // Only the status text: a pad that starts empty after a damaged file does not report itself
    // dirty.
    ASSERT_EQ(host.mCalls.size(), 1u);
    EXPECT_EQ(host.mCalls[0].slot, "SetStatusText");
    host.mCalls.clear();

    clickView(pad.EditorView());
    typeKeys(u"x");
    ASSERT_TRUE(pad.Save());
    using tooltest::Call;
    // One call when the typing makes the memo dirty, with 1, and one when the save makes it clean,
    // with 0.
    EXPECT_EQ(host.mCalls, (std::vector<Call>{{"SetDirtyFlag", &host.mTable, {'QVMM', 1}},
                                              {"SetDirtyFlag", &host.mTable, {'QVMM', 0}}}));
    // The facade is local and ends with the test, while the list of pads belongs to the fixture,
    // so the pad has to go first.
    pads_.clear();
}

// The Memo bundle's strings in both languages, read before the fixture's count of live objects
// starts: the platform keeps the bundle and its string tables for the process.
struct ToolStringsRead {
    // Copying one message in each language is enough to have the string tables loaded; the copy is
    // owned here and released at once.
    ToolStringsRead() {
        for (const char* language : {"ja", "en"}) {
            ToolStringsIn strings(language);
            CFRelease(QV_CopyMemoSaveMessage(QV_MemoPad::kFileName));
        }
    }
};

// The order of the bases matters: ToolStringsRead is built first, so the strings are loaded before
// the fixture is set up. The other way round, they would be counted as objects the test left
// behind.
class MemoPadSaveTest : public ToolStringsRead, public memopadtest::MemoPadTest {};

// A folder where the memo file belongs, so that nothing can be written there, then taken away.
TEST_F(MemoPadSaveTest, AFailedSaveIsToldInTheToolsLanguageAndTheMemoStaysDirty) {
    struct Language {
        const char* name;
        const char* opening;  // UTF-8
    };
    for (const Language& language : {Language{"ja", "メモをファイル Memo.txt に保存できません"},
                                     Language{"en", "The memo could not be saved in Memo.txt"}}) {
        SCOPED_TRACE(language.name);
        ToolStringsIn strings(language.name);
        HostFacade facade;
        // Each language starts without a memo, so the pad is empty and clean when it is attached.
        std::filesystem::remove_all(memopadtest::documentsFolder());
        pads_.push_back(std::make_unique<QV_MemoPad>());
        QV_MemoPad& pad = *pads_.back();
        pad.Attach(content_);
        clickView(pad.EditorView());
        typeKeys(u"x");
        // Writing a file below the memo's path turns that path into a folder with something in it,
        // which a save cannot replace.
        writeFile(memoFile() / "in the way", "");
        // Forgets the dirty flag sent while typing, so that only the calls made by the save are
        // counted.
        facade.host.mCalls.clear();

        EXPECT_FALSE(pad.Save());
        EXPECT_TRUE(pad.IsDirty());
        ASSERT_EQ(facade.host.mCalls.size(), 1u) << "the status text, and no clean flag";
        EXPECT_EQ(facade.host.mCalls[0].slot, "SetStatusText");
        EXPECT_EQ(pad.Message().rfind(language.opening, 0), 0u) << pad.Message();

        // Clears the way for a second save. The "x" is still unsaved, so the pad has to write it
        // although nothing was typed since.
        std::filesystem::remove_all(memoFile());
        facade.host.mCalls.clear();
        EXPECT_TRUE(pad.Save()) << "the next save writes what the failed one could not";
        EXPECT_EQ(fileBytes(memoFile()), "x");
        EXPECT_EQ(
            facade.host.mCalls,
            (std::vector<tooltest::Call>{{"SetDirtyFlag", &facade.host.mTable, {'QVMM', 0}}}));
        // The pad goes before this round's facade and strings do.
        pads_.clear();
    }
}

TEST_F(MemoPadFileTest, SavingACleanMemoWritesNothing) {
    writeFile(memoFile(), "kept");
    QV_MemoPad& pad = attachPad();
    // Removed behind the pad's back: a save that wrote in spite of the clean state would bring the
    // file back.
    std::filesystem::remove(memoFile());
    EXPECT_TRUE(pad.Save());
    EXPECT_FALSE(std::filesystem::exists(memoFile()));
}

// What cannot be the memo's text: each is kept aside under a new name, whole, never written
// over, and the pad starts empty and says so.
TEST_F(MemoPadFileTest, ADamagedOrUnreadableMemoIsKeptAsideAndThePadStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: a folder stands where the file belongs
    };
    // Each of these breaks Shift-JIS in its own way: a NUL, a lead byte at the very end, a lead
    // byte followed by 0x0D, which is no trail byte, and 0xFF, which starts no character. The last
    // entry has no bytes and stands for the folder.
    const std::vector<Case> cases = {
        {"zeros of a torn write", std::string(64, '\0')},
        {"a lead byte without its trail", sjis("メモ") + "\x82"},
        {"a lead byte before a line end", "\x82\r"},
        {"a byte that starts no character", "ok\xFF"},
        {"a folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(memopadtest::documentsFolder());
        if (c.bytes.empty()) {
            std::filesystem::create_directories(memoFile());
        } else {
            writeFile(memoFile(), c.bytes);
        }
        QV_MemoPad& pad = attachPad();
        EXPECT_EQ(pad.Text(), "");
        const auto aside = memopadtest::keptAside();
        // Stops the test if the count is wrong, because aside[0] is used from here on.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(pad.Message().find(aside[0].filename().string()), std::string::npos)
            << pad.Message();
        EXPECT_FALSE(std::filesystem::exists(memoFile()));
        if (!c.bytes.empty()) {
            EXPECT_EQ(hex(fileBytes(aside[0])), hex(c.bytes));
        }

        clickView(pad.EditorView());
        typeKeys(u"new");
        ASSERT_TRUE(pad.Save());
        EXPECT_EQ(fileBytes(memoFile()), "new");
        // Checked a second time because the save has now written a new memo under the old name,
        // and the file kept aside must not change with it.
        if (!c.bytes.empty()) {
            EXPECT_EQ(hex(fileBytes(aside[0])), hex(c.bytes)) << "the saved memo took its place";
        }
        // Detaches this round's pad before the next round removes the documents folder.
        pads_.clear();
    }
}

TEST_F(MemoPadFileTest, ASecondDamagedFileTakesANameOfItsOwn) {
    // The two files differ in length, 8 and 9 bytes, so the sum of 17 below holds in whichever
    // order they are listed and only if both are whole.
    writeFile(memoFile(), std::string(8, '\0'));
    attachPad();
    pads_.clear();
    writeFile(memoFile(), std::string(9, '\0'));
    attachPad();
    const auto aside = memopadtest::keptAside();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(fileBytes(aside[0]).size() + fileBytes(aside[1]).size(), 17u);
}

TEST_F(MemoPadFileTest, ThePadFillsItsViewAndFollowsItsBounds) {
    QV_MemoPad& pad = attachPad();
    const auto frameOf = [](HIViewRef view) {
        HIRect frame{};
        HIViewGetFrame(view, &frame);
        return qvviewtest::rectText(frame);
    };
    const auto rect = [](CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
        return qvviewtest::rectText(CGRectMake(x, y, width, height));
    };
    constexpr CGFloat palette = QV_MemoPad::kPaletteHeight;
    // The content is 400 by 300 points: 15 go to the scroll bar, which leaves 385, and the palette
    // takes its height from the bottom.
    EXPECT_EQ(frameOf(pad.EditorView()), rect(0, 0, 385, 300 - palette));
    EXPECT_EQ(frameOf(pad.PaletteView()), rect(0, 300 - palette, 385, palette));
    EXPECT_EQ(frameOf(pad.PaletteScrollBar()), rect(385, 300 - palette, 15, palette - 15))
        << "in the window's corner the bar leaves the grow box its 15 points";
    // The new width of 300 less the bar's 15 gives 285. The view no longer reaches the window's
    // corner, so the bar need not stop short of the grow box.
    const HIRect smaller = CGRectMake(0, 0, 300, 200);
    HIViewSetFrame(content_, &smaller);
    EXPECT_EQ(frameOf(pad.EditorView()), rect(0, 0, 285, 200 - palette));
    EXPECT_EQ(frameOf(pad.PaletteView()), rect(0, 200 - palette, 285, palette));
    EXPECT_EQ(frameOf(pad.PaletteScrollBar()), rect(285, 200 - palette, 15, palette))
        << "away from the corner the bar has the palette's height";
}

// Without the fixture's count of objects: the platform keeps the bundle and its string tables
// for the process.
TEST(MemoPadMessageTest, TheMessageIsInTheLanguageOfTheToolsStrings) {
    struct Language {
        const char* name;
        const char* opening;  // UTF-8
        const char* fault;
    };
    for (const Language& language :
         {Language{"ja", "メモのファイル Memo.txt は", "Shift-JIS のテキストではなかった"},
          Language{"en", "The memo file Memo.txt ", "is not Shift-JIS text"}}) {
        SCOPED_TRACE(language.name);
        ToolStringsIn strings(language.name);

        std::filesystem::remove_all(memopadtest::documentsFolder());
        writeFile(memoFile(), "\xFF");
        // The view is in no window, since the message is made by attaching alone and nothing is
        // drawn or typed.
        HIViewRef content = viewtest::createView(CGRectMake(0, 0, 300, 200));
        auto pad = std::make_unique<QV_MemoPad>();
        // An empty callback takes the place of the default report, which would go to a host that
        // this test does not set up.
        pad->SetDirtyCallback({});
        pad->Attach(content);
        const std::string message = pad->Message();
        const auto aside = memopadtest::keptAside();
        ASSERT_EQ(aside.size(), 1u);
        // The opening must stand at the very start; the fault and the name of the file kept aside
        // may come anywhere after it.
        EXPECT_EQ(message.rfind(language.opening, 0), 0u) << message;
        EXPECT_NE(message.find(language.fault), std::string::npos) << message;
        EXPECT_NE(message.find(aside[0].filename().string()), std::string::npos) << message;
        // The pad is destroyed while its view still exists, and the view is released after it.
        pad.reset();
        CFRelease(content);
    }
    // Called once, after the last pad and its editor are gone.
    QV_WASTE::FreeWASTE();
}

}  // namespace
