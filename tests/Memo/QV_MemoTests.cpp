// The Memo tool driven by a host through the loaded bundle's tool interface, with a real main
// window and its menu bar: command-status events reach the tool's handler on the main window
// as the platform sends them, and the host's callback table records what the tool asks of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Memo/QV_MemoCommandRules.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Bundles/PlugInFiles.h"
#include "Support/Memo/LoadedMemo.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/QV_Lib/Tool/RecordingHost.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using qvplat::Object;
using qvplat::String;
using tooltest::Call;

// A command and its four characters, for messages.
struct Command {
    // The characters packed into one number, as the platform compares commands. A failed check
    // would print that number, so the label is kept beside it.
    UInt32 id;
    const char* label;
};

// The commands whose menu items the tool keeps disabled. The space in 'cut ' belongs to the code:
// three characters would give another number and match no item.
const Command kEditCommands[] = {{'copy', "copy"}, {'cut ', "cut "}, {'past', "past"},
                                 {'clea', "clea"}, {'sall', "sall"}, {'undo', "undo"},
                                 {'redo', "redo"}, {'Dupl', "Dupl"}};

// A place in a menu. Item indexes start at 1, so the default index of 0 names no item.
struct MenuItem {
    MenuRef menu = nullptr;
    MenuItemIndex index = 0;
};

// The item of the installed menu bar with the command.
MenuItem itemFor(UInt32 command) {
    // The null menu makes the search start at the installed menu bar, so SetMenuBar has to run
    // first. The 1 asks for the first match. A miss is recorded as a failure, but the caller still
    // goes on with the item.
    MenuItem item;
    EXPECT_EQ(GetIndMenuItemWithCommandID(nullptr, command, 1, &item.menu, &item.index), noErr)
        << "the tool's menu bar has no item for the command";
    return item;
}

// The text of a string the caller owned, which it lets go.
std::string takenText(CFStringRef owned) {
    // The bytes are copied out before the release, since the string may end with it.
    const std::string utf8 = String::toUTF8(owned);
    // CFRelease does not accept null, which is what arrives here when the copy call failed and
    // left the caller's variable untouched.
    if (owned) CFRelease(owned);
    return utf8;
}

std::string textOf(MenuItem item) {
    CFStringRef text = nullptr;
    EXPECT_EQ(CopyMenuItemTextAsCFString(item.menu, item.index, &text), noErr);
    return takenText(text);
}

std::string titleOf(MenuRef menu) {
    CFStringRef title = nullptr;
    EXPECT_EQ(CopyMenuTitleAsCFString(menu, &title), noErr);
    return takenText(title);
}

// The host's main window with the tool's menu bar installed, and an initialized tool. The tool
// is finalized at the end, before the fixture lets the bundle go.
class QV_MemoTest : public testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(tool().Initialize(memo_.bundle()), noErr);
        ASSERT_NE(tool().GetToolInfo(), nullptr);
        ASSERT_NE(tool().GetToolInfo()->mMenuBar, nullptr);
        // Both itemFor and the command keys look items up in the installed menu bar, so without
        // this line no command would be found.
        SetMenuBar(tool().GetToolInfo()->mMenuBar);
        SelectWindow(mainWindow_);
    }
    // The menu bar leaves the screen before Finalize ends the tool that supplied it. Members are
    // destroyed after TearDown, so the bundle's code is still loaded for both calls.
    void TearDown() override {
        ClearMenuBar();
        tool().Finalize();
    }

    const QV_ToolInterface& tool() const { return memo_.tool(); }

    // A failed ASSERT returns from this helper alone; the test that called it continues.
    void createAndActivate() {
        ASSERT_EQ(tool().Create(&host_.mTable, mainWindow_), noErr);
        ASSERT_EQ(tool().Activate(), noErr);
    }

    // A command event for the item, sent to the main window as the platform sends it.
    OSStatus sendToMainWindow(UInt32 kind, UInt32 command, UInt32 attributes = kHICommandFromMenu) {
        const MenuItem item = itemFor(command);
        // The menu and index are filled in for any attributes. With attributes 0 the record no
        // longer says that it came from a menu, which lets a test tell the handler's two cases
        // apart.
        const HICommand record{.attributes = attributes,
                               .commandID = command,
                               .menu = {.menuRef = item.menu, .menuItemIndex = item.index}};
        EventRef event = nullptr;
        EXPECT_EQ(CreateEvent(nullptr, kEventClassCommand, kind, 0, kEventAttributeNone, &event),
                  noErr);
        SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof record, &record);
        // The status is the test's evidence: noErr means that a handler consumed the event,
        // eventNotHandledErr that it was passed on by all of them. Sending does not take over the
        // reference, so the event is released afterwards.
        const OSStatus status = SendEventToEventTarget(event, GetWindowEventTarget(mainWindow_));
        ReleaseEvent(event);
        return status;
    }

    // The order matters, as members are destroyed in reverse: the window goes first, while the
    // host's table and the bundle's code, which its handlers may use, still exist. The application
    // outlives them all.
    RunningApplication application_;
    memotest::LoadedMemo memo_;
    tooltest::RecordingHost host_;
    inputtest::ShownWindow mainWindow_;
};

TEST_F(QV_MemoTest, TheToolGoesThroughItsLifecycleInTheHostsOrder) {
    createAndActivate();
    EXPECT_EQ(tool().WindowActivate(), noErr);
    EXPECT_EQ(tool().ChangePhoneSetting(nullptr), 0)
        << "the set is the host's; the tool answers 0 whatever it is";

    // Command-C as a person presses it: the Edit menu's items are updated, then Copy is chosen
    // only if it is still enabled.
    const MenuItem copy = itemFor('copy');
    // Enabled by hand first, so that finding it disabled after the key press proves that the
    // tool's handler ran.
    EnableMenuItem(copy.menu, copy.index);
    pressKey({'c', 8}, cmdKey);
    EXPECT_FALSE(IsMenuItemEnabled(copy.menu, copy.index));
    // One key press updates the whole menu, so the items of all the edit commands are checked
    // after a single Command-C.
    for (const Command& command : kEditCommands) {
        const MenuItem item = itemFor(command.id);
        EXPECT_FALSE(IsMenuItemEnabled(item.menu, item.index))
            << command.label << ": the update of the menu reached every item";
    }
    EXPECT_TRUE(host_.mCalls.empty()) << "the tool asked nothing of the host while active";

    tool().WindowDeactivate();
    tool().Deactivate();
    EXPECT_EQ(host_.mCalls, (std::vector<Call>{{"SetStatusText", &host_.mTable, {0}}}))
        << "Deactivate clears the status text, with the host's context word first";
    // The same probe as before with the opposite result: with no handler to disable it, the item
    // stays as it was set here.
    EnableMenuItem(copy.menu, copy.index);
    pressKey({'c', 8}, cmdKey);
    EXPECT_TRUE(IsMenuItemEnabled(copy.menu, copy.index)) << "the handler left with Deactivate";

    EXPECT_EQ(tool().Activate(), noErr) << "activations alternate any number of times";
    pressKey({'c', 8}, cmdKey);
    EXPECT_FALSE(IsMenuItemEnabled(copy.menu, copy.index));
    tool().Deactivate();

    // The answer false allows the host to close the tool while it is inactive, which is what the
    // next call does.
    EXPECT_FALSE(tool().NeedActiveForClose());
    EXPECT_TRUE(tool().Close());
    tool().Destroy();
    EXPECT_EQ(host_.mCalls.size(), 2u) << "one status text for each Deactivate, nothing else";
}

TEST_F(QV_MemoTest, CreatePutsADamagedMemoAsideAndTellsTheHost) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "Documents" / "Quenvar" / "Memo";
    // The folder must hold nothing else, because the test later expects exactly one file in it.
    fs::create_directories(folder);
    // Sixteen zero bytes are no memo text. The temporary stream is closed at the end of this
    // statement, so the file is complete before the tool reads it.
    std::ofstream(folder / "Memo.txt", std::ios::binary) << std::string(16, '\0');
    createAndActivate();
    EXPECT_FALSE(fs::exists(folder / "Memo.txt"));
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(folder)) {
        aside.push_back(entry.path().filename().string());
    }
    // Exactly one file shows that the damaged memo was renamed, not deleted, and that no new memo
    // was written yet. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(aside.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(aside[0].rfind("Memo.txt.damaged-", 0), 0u) << aside[0];
    ASSERT_EQ(host_.mCalls.size(), 1u);
    EXPECT_EQ(host_.mCalls[0].slot, "SetStatusText") << "the memo pad says what happened";
    tool().Deactivate();
    EXPECT_TRUE(tool().Close());
    tool().Destroy();
    EXPECT_FALSE(fs::exists(folder / "Memo.txt")) << "an empty memo never edited is not written";
}

TEST_F(QV_MemoTest, EveryEditCommandIsDisabledAndTheUpdateConsumed) {
    createAndActivate();
    for (const Command& command : kEditCommands) {
        const MenuItem item = itemFor(command.id);
        // Each item is enabled just before its own event, so an earlier update cannot account for
        // the result.
        EnableMenuItem(item.menu, item.index);
        EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, command.id), noErr) << command.label;
        EXPECT_FALSE(IsMenuItemEnabled(item.menu, item.index)) << command.label;
        // The rule is called directly here, beside the loaded tool's behaviour, so the two cannot
        // drift apart unnoticed.
        EXPECT_TRUE(QV_MemoIsDisabledEditCommand(command.id)) << command.label;
    }
    tool().Deactivate();
    tool().Destroy();
}

TEST_F(QV_MemoTest, PreviousAndNextStayDisabledWithoutItemsWhateverTheCommandsAttributes) {
    createAndActivate();
    // The braces give both values the type UInt32; the loop cannot deduce its list from mixed
    // types.
    for (UInt32 attributes : {UInt32{kHICommandFromMenu}, UInt32{0}}) {
        for (const Command& command : {Command{'BtPr', "BtPr"}, Command{'BtNx', "BtNx"}}) {
            const MenuItem item = itemFor(command.id);
            // As in the edit test, the item is enabled first so that the disabled state has to
            // come from the handler.
            EnableMenuItem(item.menu, item.index);
            EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, command.id, attributes), noErr);
            EXPECT_FALSE(IsMenuItemEnabled(item.menu, item.index))
                << command.label << " with attributes " << attributes;
        }
    }
    tool().Deactivate();
    tool().Destroy();
}

TEST(QV_MemoCommandRules, PreviousAndNextFollowTheCurrentIndexAndTheCount) {
    struct Case {
        SInt32 count;
        SInt32 index;
        bool previous;
        bool next;
    };
    // With 5 items, index 0 has only a next, 3 has both and 4 only a previous. Index -1 means no
    // current item and allows neither, although -1 + 1 would be a valid index. Index 5 lies past
    // the end: the previous rule looks at the index alone and still says yes, while the next rule
    // compares it with the count and says no.
    const Case cases[] = {
        {-1, -1, false, false}, {5, 0, false, true},  {5, 3, true, true},   {5, 4, true, false},
        {5, -1, false, false},  {1, 0, false, false}, {0, 0, false, false}, {5, 5, true, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(QV_MemoCanGoPrevious(each.index), each.previous)
            << "count " << each.count << ", index " << each.index;
        EXPECT_EQ(QV_MemoCanGoNext(each.index, each.count), each.next)
            << "count " << each.count << ", index " << each.index;
    }
    // None of these belongs to the edit set. If one did, it would be disabled without regard to
    // the index or the base's own handling.
    for (const Command& command : {Command{'BtPr', "BtPr"}, Command{'BtNx', "BtNx"},
                                   Command{'Brow', "Brow"}, Command{'Tbsh', "Tbsh"}}) {
        EXPECT_FALSE(QV_MemoIsDisabledEditCommand(command.id)) << command.label;
    }
}

TEST_F(QV_MemoTest, OtherCommandsGoOnToTheToolBaseAndTheHost) {
    createAndActivate();
    const MenuItem browse = itemFor('Brow');
    const std::string before = textOf(browse);
    // The update is consumed even with attributes 0; the text alone shows whether the menu case
    // was taken.
    EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, 'Brow', 0), noErr);
    EXPECT_EQ(textOf(browse), before) << "an update not from a menu changes no text";
    EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, 'Brow'), noErr);
    EXPECT_EQ(textOf(browse), "LabelShowBrowser")
        << "the base's text from the host's strings, here the key itself";

    const MenuItem toolbar = itemFor('Tbsh');
    EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, 'Tbsh'), eventNotHandledErr);
    EXPECT_TRUE(IsMenuItemEnabled(toolbar.menu, toolbar.index));
    const MenuItem copy = itemFor('copy');
    // A process event for the same command must leave the item alone, so it is enabled here and
    // checked again after the event.
    EnableMenuItem(copy.menu, copy.index);
    EXPECT_EQ(sendToMainWindow(kEventCommandProcess, 'copy'), eventNotHandledErr)
        << "only the status of the edit commands is the tool's";
    EXPECT_TRUE(IsMenuItemEnabled(copy.menu, copy.index));
    tool().Deactivate();
    tool().Destroy();
}

TEST_F(QV_MemoTest, ARepeatedCreateLoadsNoSecondContentViewAndDestroyLetsItGo) {
    // Taken after SetUp, so the menu bar and the information record are already counted and the
    // difference belongs to Create.
    const std::size_t before = Object::liveCount();
    ASSERT_EQ(tool().Create(&host_.mTable, mainWindow_), noErr);
    const std::size_t created = Object::liveCount();
    EXPECT_GT(created, before) << "the content view and what it holds";
    // A second Create on a live tool succeeds without adding an object; otherwise the single
    // Destroy below could not bring the count back to its start.
    EXPECT_EQ(tool().Create(&host_.mTable, mainWindow_), noErr);
    EXPECT_EQ(Object::liveCount(), created);
    tool().Destroy();
    EXPECT_EQ(Object::liveCount(), before);
    EXPECT_EQ(tool().Create(&host_.mTable, mainWindow_), noErr) << "a new Create loads it again";
    EXPECT_EQ(Object::liveCount(), created);
    tool().Destroy();
}

// The preferences files in the home folder that hold `key`.
std::vector<fs::path> preferencesHolding(const std::string& key) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(std::getenv("HOME")) / "Library" / "Preferences";
    // Iterating over a folder that does not exist would throw. Before anything is written, no
    // folder simply means no files.
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The search runs over the raw bytes, so it works only while the file stores its keys as
        // plain text. Each test uses its own key to avoid finding another's.
        if (bundletest::fileBytes(entry.path()).find(key) != std::string::npos) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST_F(QV_MemoTest, ThePreferencesPageLivesFromPrefStartToPrefEndAndItsEndWritesThePreferences) {
    createAndActivate();
    windowtest::OwnedWindow preferences;
    // Setting a value changes the preferences in memory; it reaches a file when they are
    // synchronized. Finding the key on disk later therefore shows that PrefEnd wrote them.
    CFPreferencesSetAppValue(CFSTR("MemoPageClosed"), kCFBooleanTrue,
                             kCFPreferencesCurrentApplication);
    // Counted after the window and the preference value exist, so only what PrefStart makes is
    // measured.
    const std::size_t before = Object::liveCount();
    ControlRef page = nullptr;
    EXPECT_EQ(tool().PrefStart(preferences, &page), noErr);
    ASSERT_NE(page, nullptr);
    ControlID id{};
    EXPECT_EQ(GetControlID(page, &id), noErr);
    EXPECT_EQ(id.signature, 'Pref');
    EXPECT_EQ(id.id, 100);

    EventRef hit = nullptr;
    ASSERT_EQ(
        CreateEvent(nullptr, kEventClassControl, kEventControlHit, 0, kEventAttributeNone, &hit),
        noErr);
    EXPECT_EQ(SendEventToEventTarget(hit, GetWindowEventTarget(preferences)), eventNotHandledErr)
        << "the page has no settings of its own";
    ReleaseEvent(hit);

    tool().PrefEnd();
    EXPECT_EQ(preferencesHolding("MemoPageClosed").size(), 1u);
    EXPECT_EQ(Object::liveCount(), before) << "the page and its handler are gone";
    tool().Deactivate();
    tool().Destroy();
}

TEST_F(QV_MemoTest, PrefEndWithoutPrefStartStillWritesThePreferencesAndRemovesNothing) {
    createAndActivate();
    CFPreferencesSetAppValue(CFSTR("MemoNoPage"), kCFBooleanTrue, kCFPreferencesCurrentApplication);
    const std::size_t before = Object::liveCount();
    tool().PrefEnd();
    EXPECT_EQ(preferencesHolding("MemoNoPage").size(), 1u);
    EXPECT_EQ(Object::liveCount(), before);
    // PrefEnd had no page to remove, and it must not take the main window's command handler
    // instead. A status update that is still consumed shows that the handler is there.
    const MenuItem copy = itemFor('copy');
    EnableMenuItem(copy.menu, copy.index);
    EXPECT_EQ(sendToMainWindow(kEventCommandUpdateStatus, 'copy'), noErr)
        << "the command handler is still in place";
    tool().Deactivate();
    tool().Destroy();
}

// The menu bar comes from the nib of the person's language; another language gets the nib of
// the bundle's development region, Japanese.
TEST(QV_MemoMenus, TheMenuTitlesFollowThePersonsLanguage) {
    struct Language {
        const char* name;
        const char* edit;
        const char* memo;
        const char* view;
        const char* duplicate;
    };
    const Language kLanguages[] = {{"en", "Edit", "Memo", "View", "Duplicate"},
                                   {"ja", "編集", "メモ", "表示", "複製"},
                                   {"fr", "編集", "メモ", "表示", "複製"}};
    RunningApplication application;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        // The language is settled before the bundle is loaded, because the menu bar is read from
        // the nib during Initialize. The other locale variables are listed so that the machine's
        // own settings do not decide the result.
        ScopedEnvironment environment({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
        environment.set("LANGUAGE", language.name);
        memotest::LoadedMemo memo;
        ASSERT_EQ(memo.tool().Initialize(memo.bundle()), noErr);
        SetMenuBar(memo.tool().GetToolInfo()->mMenuBar);
        // Menus are found through a command they contain, since the titles being tested differ by
        // language.
        EXPECT_EQ(titleOf(itemFor('copy').menu), language.edit);
        EXPECT_EQ(titleOf(itemFor('BtNx').menu), language.memo);
        EXPECT_EQ(titleOf(itemFor('Brow').menu), language.view);
        EXPECT_EQ(textOf(itemFor('Dupl')), language.duplicate);
        // Each round takes down its menu bar before Finalize, so the next language starts with
        // none installed.
        ClearMenuBar();
        memo.tool().Finalize();
    }
}

}  // namespace
