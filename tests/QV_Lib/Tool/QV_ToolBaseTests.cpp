// QV_ToolBase: the information record read from the tool's bundle, the host's table and main
// window held from Create to Destroy, the command handler on the main window while the tool is
// active (reached through the event path a person's menu key takes), the drawer it owns, and
// the defaults of the other operations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Display/ScriptedInput.h"
#include "QV_Lib/Media/QV_Icon.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Tool/QV_MainService.h"
#include "QV_Lib/Tool/QV_ToolBase.h"
#include "QV_Lib/Windows/QV_Drawer.h"
#include "Support/Bundles.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/Files/LaunchFixtures.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using menutest::itemText;
using menutest::utf8;

// Takes a tool through the steps its host would call, Initialize, Create, Activate, Deactivate,
// Destroy and Finalize, and checks what each one stores, shows and lets go of. The main fixture
// puts a real window and a menu on screen, so a pressed key or a sent command reaches the tool's
// handler on that window, while a table of callbacks records the status texts that come back. The
// tool under test also sets static members of the library, so it has to be finalized and deleted
// before the window and menu go. The later tests use plain tools on bundles written for the
// purpose, and a static reader of property lists.
const fs::path kBundles = fs::path(QV_TEST_DATA_DIR) / "Bundles";
const fs::path kNotes = kBundles / "Notes.qvtool";
const fs::path kHost = kBundles / "NotesHost.app";
// The character has to match the 'B' the fixture sets on the menu item with SetItemCmd, or the key
// press would choose no item.
constexpr qvplat::Key kBrowseKey{'b', 11};

// A drawer that says when it is deleted.
class WatchedDrawer : public QV_Drawer {
public:
    // The flag is held by reference and written in the destructor, so it has to outlive the
    // drawer.
    explicit WatchedDrawer(bool& deleted) : deleted_(deleted) {}
    ~WatchedDrawer() override { deleted_ = true; }

private:
    bool& deleted_;
};

// A tool as a concrete one is made: it notes the commands that reach it and leaves them to the
// base.
class NotesTool : public QV_ToolBase {
public:
    // The kind is noted before the base sees the event, and the base's answer is returned
    // unchanged, so whether an event counts as handled is still decided by the code under test.
    // Any kind other than a status update is noted as "process".
    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event) override {
        seen.push_back(GetEventKind(event) == kEventCommandUpdateStatus ? "status" : "process");
        return QV_ToolBase::EventHandler(callRef, event);
    }
    // The count tells a call of this override from clean-up the base does by itself: a second
    // Initialize must leave it at 0.
    void Finalize() override {
        ++finalized;
        QV_ToolBase::Finalize();
    }

    // A drawer on the main window's right edge, open or closed, in place of the one before.
    void makeDrawer(bool open) {
        // The old drawer is deleted before the flag is reset, because its destructor sets the same
        // flag to true. The other way round, a new drawer would already count as deleted.
        delete mDrawer;
        drawerDeleted = false;
        auto* drawer = new WatchedDrawer(drawerDeleted);
        mDrawer = drawer;
        // A Rect lists top, left, bottom and right, so this drawer is 150 wide and 200 high.
        const Rect bounds{0, 0, 200, 150};
        drawer->Open(mMainWindow, &bounds, kWindowNoAttributes, false, kWindowEdgeRight, 0, 0,
                     false);
        // Tests read the drawer's state straight after makeDrawer, so it has to be open by the
        // time this call returns.
        if (open) drawer->OpenDrawer(false);
    }

    Sequence seen;
    int finalized = 0;
    bool drawerDeleted = false;
};

// The host's side of the table: the status texts it was given, "<cleared>" for null.
class StatusHost {
public:
    // The callback is a lambda without captures, as a plain function pointer needs, so it finds
    // its object through mContext alone. A copied StatusHost would still carry the address of the
    // first one, hence the deleted copy operations below.
    StatusHost() {
        table.mContext = this;
        table.mSetStatusText = [](void* context, CFStringRef text) {
            static_cast<StatusHost*>(context)->texts.push_back(text ? utf8(text) : "<cleared>");
        };
    }
    StatusHost(const StatusHost&) = delete;
    StatusHost& operator=(const StatusHost&) = delete;

    // The tool keeps the address of this table from Create to Destroy, so the table must stay in
    // place for that time.
    QV_ToolCallback table{};
    Sequence texts;
};

// A null reference becomes a readable word, so a missing string fails a comparison instead of
// being passed to utf8.
std::string text(CFStringRef string) { return string ? utf8(string) : "<null>"; }

// Takes the code apart from the highest byte down, each cast keeping the low eight bits of the
// shifted value. 'Tbsh' is 0x54627368, so the shifts give 0x54, 0x62, 0x73 and 0x68, which read
// "Tbsh" in a failure message.
std::string fourCharCode(UInt32 code) {
    return {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
            static_cast<char>(code >> 8), static_cast<char>(code)};
}

// The host and the tool bundle, opened before a fixture's leak count starts: bundles and the
// tables they have read stay registered for the program's life.
class OpenedBundles {
protected:
    // QV_ToolBaseTest lists this class before MenusTest, and bases are built in the order listed,
    // so this constructor runs first. The fixture depends on that order.
    OpenedBundles() {
        environment_.set("QV_MAIN_BUNDLE", kHost.string());
        bundle = qvtest::createBundleAt(kNotes);
        // The two strings and the icon's URL are thrown away at once; looking them up is what
        // matters, since it makes the bundles read their tables ahead of the test.
        QV_LocalString label(CFSTR("ToolLabel"), bundle);
        QV_LocalString browse;
        browse.Load(CFSTR("LabelShowBrowser"));
        // A Copy function hands over a reference, so the URL is released here; the check is needed
        // because CFRelease does not accept null.
        if (CFURLRef icon = CFBundleCopyResourceURL(bundle, CFSTR("Tool"), CFSTR("icns"), nullptr))
            CFRelease(icon);
    }
    ~OpenedBundles() { CFRelease(bundle); }
    OpenedBundles(const OpenedBundles&) = delete;
    OpenedBundles& operator=(const OpenedBundles&) = delete;

    ScopedEnvironment environment_{"QV_MAIN_BUNDLE", "QV_OPENER"};
    CFBundleRef bundle = nullptr;
};

// A running application with a shown main window and a View menu whose Command-B item is the
// browser command, and a tool made with the Notes bundle, created on that window when asked.
class QV_ToolBaseTest : public OpenedBundles, public menutest::MenusTest {
protected:
    QV_ToolBaseTest() {
        // The menu is new, so this first item gets index 1, which some tests write out instead of
        // using browse_.
        browse_ = menutest::appendItem(*menu_, "Browser", 'Brow');
        SetItemCmd(*menu_, browse_, 'B');
        InsertMenu(*menu_, 0);
        // Fatal assertions cannot be used in a constructor, so a failed Initialize is reported
        // here and the test still runs.
        EXPECT_EQ(tool->Initialize(bundle), noErr);
    }

    // The order matters: the tool is finalized and deleted while the window that carries its
    // handler still exists, then the window goes, and the menu leaves the menu bar before it is
    // disposed of. A test may have deleted the tool itself, hence the check, or may have called
    // Finalize already, so Finalize has to bear a second call.
    void TearDown() override {
        if (tool) tool->Finalize();
        tool.reset();
        window_.reset();
        ClearMenuBar();
        menu_.reset();
        menutest::MenusTest::TearDown();
    }

    // A failed ASSERT leaves this helper but not the test that called it.
    void create() { ASSERT_EQ(tool->Create(&host.table, window()), noErr); }
    WindowRef window() const { return window_->get(); }
    // The browser item's text after a person pressed its Command key.
    std::string browseTextAfterKey() {
        // The platform asks for the command's status before it sends the command, and the tool
        // sets the item's text in answer to that question. The text after the key press therefore
        // shows whether the tool was asked.
        pressKey(kBrowseKey, cmdKey);
        return itemText(*menu_, browse_);
    }
    // The item keeps the text the tool gave it last, so it is set back before a test checks that
    // an inactive tool no longer changes it.
    void resetBrowseText() { SetMenuItemTextWithCFString(*menu_, browse_, CFSTR("Browser")); }

    // The command sent to the main window as the platform sends it; the status of the send.
    OSStatus sendToWindow(UInt32 kind, UInt32 commandID, UInt32 attributes = 0) {
        EventRef event = eventtest::createCommandEvent(commandID, kind);
        HICommand command = eventtest::makeCommand(commandID, attributes);
        command.menu.menuRef = *menu_;
        command.menu.menuItemIndex = browse_;
        // SetEventParameter replaces any value already stored under this name. The command put in
        // here names the real menu and item, which is how the handler finds the text to change.
        SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
        const OSStatus status = SendEventToEventTarget(event, GetWindowEventTarget(window()));
        ReleaseEvent(event);
        return status;
    }

    // Members are built in this order and destroyed in reverse, so the application runs before the
    // menu and window are made and outlives both.
    RunningApplication application_;
    std::unique_ptr<menutest::ScopedMenu> menu_ = std::make_unique<menutest::ScopedMenu>(130);
    std::unique_ptr<inputtest::ShownWindow> window_ = std::make_unique<inputtest::ShownWindow>();
    MenuItemIndex browse_ = 0;
    // Declared before the tool, which keeps a pointer to this object's table, so that it is
    // destroyed after it.
    StatusHost host;
    std::unique_ptr<NotesTool> tool = std::make_unique<NotesTool>();
};

}  // namespace

// The record owns its label, description and icon but borrows the identifier from the bundle
// record. Finalize therefore clears the first three and leaves the identifier as it was.
TEST_F(QV_ToolBaseTest, InitializeFillsTheRecordFromTheBundleAndMakesItTheToolBundle) {
    const QV_ToolInfo& info = tool->mToolInfo;
    EXPECT_EQ(tool->mBundle.mBundle, bundle);
    // This compares references, not text: an equal copy of the identifier would fail.
    EXPECT_EQ(info.mIdentifier, tool->mBundle.mIdentifier) << "the record's reference";
    EXPECT_EQ(text(info.mIdentifier), "jp.quenvar.tests.notes");
    EXPECT_EQ(info.mSignature, OSType{'QVnt'});
    EXPECT_EQ(text(info.mLabel), "ノート");
    EXPECT_EQ(text(info.mDescription), "短いノートを書きます");
    EXPECT_EQ(info.mSequence, 12);
    EXPECT_EQ(info.mFlags, 0u);
    EXPECT_FALSE(info.mByteFlag);
    EXPECT_EQ(info.mMenuBar, nullptr);
    ASSERT_NE(info.mIcon, nullptr);
    // The icon is reached by registering it, and the registration holds a reference of its own. A
    // count of 1 shows that this one was given back and the record's was kept.
    UInt16 owners = 0;
    EXPECT_EQ(GetIconRefOwners(info.mIcon, &owners), noErr);
    EXPECT_EQ(owners, 1) << "only the record holds the icon";
    IconRef registered = nullptr;
    EXPECT_NE(GetIconRef(kOnSystemDisk, 'QVnt', 'TLIC', &registered), noErr)
        << "the registration ends with Initialize";
    // These are static members, shared by the whole program, so they describe the tool initialized
    // last.
    EXPECT_EQ(QV_LocalString::mToolBundle, bundle);
    EXPECT_EQ(QV_Icon::mToolBundle, bundle);
    EXPECT_EQ(QV_Icon::mToolCreator, OSType{'QVnt'});

    // info is a reference to the tool's member, so the checks below see what Finalize left there.
    // TearDown calls Finalize once more.
    tool->Finalize();
    EXPECT_EQ(info.mLabel, nullptr);
    EXPECT_EQ(info.mIcon, nullptr);
    EXPECT_EQ(info.mDescription, nullptr);
    EXPECT_EQ(info.mIdentifier, tool->mBundle.mIdentifier) << "the bundle record's, kept";
}

TEST_F(QV_ToolBaseTest, ASecondInitializeLetsGoOfTheFirstsReferencesOnItsOwn) {
    const IconRef first = tool->mToolInfo.mIcon;
    UInt16 owners = 0;
    ASSERT_EQ(GetIconRefOwners(first, &owners), noErr);
    // The extra reference keeps the first icon valid for the count taken after the second
    // Initialize. If the record is its one owner, the count goes to 2 here and must be back at 1
    // afterwards.
    ASSERT_EQ(AcquireIconRef(first), noErr);
    EXPECT_EQ(tool->Initialize(bundle), noErr);
    UInt16 after = 0;
    EXPECT_EQ(GetIconRefOwners(first, &after), noErr);
    EXPECT_EQ(after, owners) << "the record's reference of the first icon was given back";
    ReleaseIconRef(first);
    EXPECT_EQ(tool->finalized, 0) << "the tool's own Finalize is for the host's call";
    EXPECT_EQ(text(tool->mToolInfo.mLabel), "ノート");
}

TEST_F(QV_ToolBaseTest, CreateHoldsTheTableAndWindowForTheHostServicesUntilDestroy) {
    create();
    EXPECT_EQ(tool->mToolCallback, &host.table);
    EXPECT_EQ(tool->mMainWindow, window());
    // The service holds pointers into the tool itself, not copies, so they have to be cleared
    // before the tool's memory goes.
    EXPECT_EQ(QV_MainService::mBundle, &tool->mBundle);
    EXPECT_EQ(QV_MainService::mToolInfo, &tool->mToolInfo);
    EXPECT_EQ(text(QV_MainService::GetShortVersionString()), "2.0");
    // The text travels from the static service through the table given to Create into the
    // fixture's lambda, which shows that the service uses this table.
    QV_MainService::SetStatusText(CFSTR("Saved"));
    EXPECT_EQ(host.texts, (Sequence{"Saved"}));

    tool->Destroy();
    EXPECT_EQ(tool->mToolCallback, nullptr);
    EXPECT_EQ(tool->mMainWindow, nullptr);
    tool->Deactivate();
    EXPECT_EQ(host.texts, (Sequence{"Saved"})) << "no table held, no status cleared";
}

TEST_F(QV_ToolBaseTest, TheBrowserCommandsStatusReachesTheToolOnlyWhileItIsActive) {
    create();
    EXPECT_EQ(browseTextAfterKey(), "Browser");
    EXPECT_TRUE(tool->seen.empty()) << "not active yet";

    EXPECT_EQ(tool->Activate(), noErr);
    EXPECT_TRUE(tool->mActive);
    EXPECT_EQ(browseTextAfterKey(), "Show Browser") << "no drawer";
    // One key press gives two events, the question about the status and then the command, and both
    // reach the tool.
    EXPECT_EQ(tool->seen, (Sequence{"status", "process"}));
    // The drawer is exchanged while the tool stays active, so the handler has to look at mDrawer
    // again for each event instead of relying on what it found at activation.
    tool->makeDrawer(false);
    EXPECT_EQ(browseTextAfterKey(), "Show Browser") << "a closed drawer";
    tool->makeDrawer(true);
    ASSERT_TRUE(tool->mDrawer->IsOpen());
    EXPECT_EQ(browseTextAfterKey(), "Hide Browser");

    tool->Deactivate();
    EXPECT_FALSE(tool->mActive);
    EXPECT_EQ(tool->mEventHandler, nullptr);
    tool->seen.clear();
    // Without this the item would still read "Hide Browser" from the press above, and the next
    // check would fail even with the handler gone.
    resetBrowseText();
    EXPECT_EQ(browseTextAfterKey(), "Browser");
    EXPECT_TRUE(tool->seen.empty()) << "inactive again";
}

TEST_F(QV_ToolBaseTest, ABrowserStatusNotFromAMenuIsConsumedWithoutChangingTheItem) {
    create();
    ASSERT_EQ(tool->Activate(), noErr);
    // noErr means the handler took the event. Both sends name the same menu item and differ in the
    // attribute alone, so the attribute must decide whether the text changes.
    EXPECT_EQ(sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromControl), noErr);
    EXPECT_EQ(tool->seen, (Sequence{"status"}));
    EXPECT_EQ(itemText(*menu_, 1), "Browser");
    EXPECT_EQ(sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromMenu), noErr);
    EXPECT_EQ(itemText(*menu_, 1), "Show Browser") << "the same event from a menu";
}

TEST_F(QV_ToolBaseTest, ToolbarCommandsCloseTheDrawerAtOnceAndGoOnToTheHost) {
    create();
    // This recorder hides the fixture's host inside this test; create() is a member function and
    // has already passed the fixture's table.
    EventRecorder host;
    // Handlers on one target run with the latest installed first. Installed before Activate, the
    // recorder runs after the tool's handler and notes just what the tool passes on.
    host.install(GetWindowEventTarget(window()), "host", CallNext::No, eventNotHandledErr,
                 {eventtest::kProcessCommand, {kEventClassCommand, kEventCommandUpdateStatus}});
    ASSERT_EQ(tool->Activate(), noErr);
    // The drawer closes when one of the two toolbar commands is carried out. A question about the
    // status of the same command, or any other command in the list, leaves it open.
    const struct {
        UInt32 command;
        UInt32 kind;
        WindowDrawerState drawerAfter;
    } cases[] = {
        {'Tbsh', kEventCommandProcess, kWindowDrawerClosed},
        {'Tcfg', kEventCommandProcess, kWindowDrawerClosed},
        {'Tbsh', kEventCommandUpdateStatus, kWindowDrawerOpen},
        {'copy', kEventCommandProcess, kWindowDrawerOpen},
        {'Brow', kEventCommandProcess, kWindowDrawerOpen},
    };
    for (const auto& c : cases) {
        const std::string label = fourCharCode(c.command) + " kind " + std::to_string(c.kind);
        // Each round needs a fresh open drawer, since the one before may have been closed.
        tool->makeDrawer(true);
        host.clear();
        // Neither the tool nor the recorder claims the event, so the send itself reports it as not
        // handled.
        EXPECT_EQ(sendToWindow(c.kind, c.command), eventNotHandledErr) << label;
        EXPECT_EQ(host.sequence(), (Sequence{"host"})) << label << ": passed on";
        EXPECT_EQ(tool->mDrawer->GetDrawerState(), c.drawerAfter) << label;
        EXPECT_FALSE(tool->drawerDeleted) << label;
    }
}

TEST_F(QV_ToolBaseTest, DeactivateDeletesTheDrawerClearsTheStatusAndRemovesTheHandler) {
    // Without a table there is nobody to tell, so the call must come through without one and leave
    // the list empty.
    tool->Deactivate();
    EXPECT_TRUE(host.texts.empty()) << "before Create: no table";
    create();
    tool->Deactivate();
    EXPECT_EQ(host.texts, (Sequence{"<cleared>"})) << "not active, but a table held";

    ASSERT_EQ(tool->Activate(), noErr);
    tool->makeDrawer(true);
    tool->Deactivate();
    EXPECT_TRUE(tool->drawerDeleted);
    EXPECT_EQ(tool->mDrawer, nullptr);
    // One entry comes from the Deactivate before activation and one from the Deactivate after it.
    EXPECT_EQ(host.texts, (Sequence{"<cleared>", "<cleared>"}));
    // An active tool answers this very event with noErr, so the different status shows that the
    // handler is gone.
    EXPECT_EQ(sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromMenu),
              eventNotHandledErr);
    EXPECT_TRUE(tool->seen.empty());
}

TEST_F(QV_ToolBaseTest, ASecondActivateInstallsNoSecondHandler) {
    create();
    ASSERT_EQ(tool->Activate(), noErr);
    ASSERT_EQ(tool->Activate(), noErr);
    sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromMenu);
    EXPECT_EQ(tool->seen, (Sequence{"status"}));
    tool->Deactivate();
    tool->seen.clear();
    // This is the stronger of the two checks: the tool has one handler reference, mEventHandler,
    // to remove, so a second handler would outlive Deactivate and note this event.
    sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromMenu);
    EXPECT_TRUE(tool->seen.empty()) << "no handler left behind";
}

TEST_F(QV_ToolBaseTest, AToolDeletedWhileActiveLeavesNoHandlerAndNoServicesPointingAtIt) {
    create();
    ASSERT_EQ(tool->Activate(), noErr);
    tool->makeDrawer(true);
    // There is no Deactivate before this, so Finalize and the destructor together have to remove
    // the handler and clear the static pointers. The window outlives the tool, and a handler left
    // on it would be called for a deleted object.
    tool->Finalize();
    tool.reset();
    EXPECT_EQ(sendToWindow(kEventCommandUpdateStatus, 'Brow', kHICommandFromMenu),
              eventNotHandledErr);
    EXPECT_EQ(itemText(*menu_, 1), "Browser");
    EXPECT_EQ(QV_MainService::mToolInfo, nullptr);
    EXPECT_EQ(QV_MainService::mToolCallback, nullptr);
    EXPECT_EQ(QV_LocalString::mToolBundle, nullptr);
    EXPECT_EQ(QV_Icon::mToolBundle, nullptr);
}

TEST_F(QV_ToolBaseTest, TheOtherOperationsAnswerTheirDefaults) {
    create();
    EXPECT_FALSE(tool->NeedActiveForClose());
    // A nonzero guard turns the answer round; the call above saw the value the tool starts with.
    tool->mCloseGuard = 1;
    EXPECT_TRUE(tool->NeedActiveForClose());
    tool->makeDrawer(false);
    // Close deletes a drawer that is already closed too, and agrees to the closing.
    EXPECT_TRUE(tool->Close());
    EXPECT_TRUE(tool->drawerDeleted);
    EXPECT_EQ(tool->mDrawer, nullptr);

    const FSSpec file{};
    // It starts as true so that a default which wrote false would be noticed.
    bool flag = true;
    EXPECT_FALSE(tool->CanOpenFile(&file, &flag));
    EXPECT_TRUE(flag) << "the out flag is left alone";
    EXPECT_FALSE(tool->ReqOpenFile(&file));
    // A made-up value that is compared and not followed. It is not null, so a default that stored
    // null would show.
    const auto sentinel = reinterpret_cast<ControlRef>(std::uintptr_t{0x5a5a});
    ControlRef view = sentinel;
    EXPECT_EQ(tool->PrefStart(window(), &view), noErr);
    EXPECT_EQ(view, sentinel) << "the out view is left alone";
    EXPECT_FALSE(tool->CanSync());
    EXPECT_FALSE(tool->Synchronize());
    int data = 0;
    EXPECT_FALSE(tool->ActOnRequest(1, &data));
    const void* out = &data;
    EXPECT_FALSE(tool->DataOnRequest(1, &data, &out));
    EXPECT_EQ(out, &data);
    EXPECT_EQ(tool->WindowActivate(), noErr);

    // ChangePhoneSetting makes its argument the program's current object, and chars is a local.
    // The former one has to be put back before chars goes out of scope, or the global would point
    // at a dead object.
    QV_SpecialChars* before = gSpecialChars;
    QV_SpecialChars chars;
    EXPECT_EQ(tool->ChangePhoneSetting(&chars), 0);
    EXPECT_EQ(gSpecialChars, &chars);
    QV_SpecialChars::SetSpecialChars(before);
}

namespace {

// Bundles made for one test in the home folder, which no leak count could hold: each stays
// registered once opened.
class QV_ToolBaseBundleTest : public testing::Test {
protected:
    static fs::path writeTool(const std::string& name, const std::string& entries) {
        return launch_fixtures::writeBundle(launch_fixtures::home() / name, entries);
    }
    ScopedEnvironment environment_{"QV_MAIN_BUNDLE", "QV_OPENER"};
};

}  // namespace

TEST_F(QV_ToolBaseBundleTest, WithoutStringsIconOrNumericSequenceTheRecordTakesTheDefaults) {
    // The second case gives the sequence as the text "3". It must not be read as the number 3 and
    // has to end at the same default as a sequence that is absent.
    const struct {
        const char* label;
        std::string entries;
    } cases[] = {
        {"no sequence", ""},
        {"a sequence as a string",
         "<key>QVPlugInSequence</key><string>3</string><key>CFBundleSignature</key>"
         "<string>QVxx</string>"},
    };
    for (const auto& c : cases) {
        // The label goes into the file name, so each case opens a path of its own; a bundle
        // already registered at that path would otherwise answer for the next one.
        CFBundleRef bare =
            qvtest::createBundleAt(writeTool(std::string(c.label) + ".qvtool", c.entries));
        ASSERT_NE(bare, nullptr) << c.label;
        QV_ToolBase tool;
        EXPECT_EQ(tool.Initialize(bare), noErr) << c.label;
        // This is the largest signed 32-bit value, so it cannot be mistaken for the 3 in the
        // second case or for a zeroed field.
        EXPECT_EQ(tool.mToolInfo.mSequence, 0x7fffffff) << c.label;
        EXPECT_EQ(text(tool.mToolInfo.mLabel), "ToolLabel") << c.label << ": the key itself";
        EXPECT_EQ(text(tool.mToolInfo.mDescription), "ToolDescription") << c.label;
        EXPECT_EQ(tool.mToolInfo.mIcon, nullptr) << c.label;
        tool.Finalize();
        CFRelease(bare);
    }
}

TEST_F(QV_ToolBaseBundleTest, DispToolHelpOpensThePageInTheHostsHelpFolderWhenThereIsOne) {
    const fs::path opened = launch_fixtures::home() / "opened";
    // The variable names a small program that writes what it is asked to open into the file
    // `opened`, so the test reads a path instead of showing a page.
    environment_.set(
        "QV_OPENER",
        launch_fixtures::writeRecorder(launch_fixtures::home() / "opener", opened).string());
    const fs::path bare = writeTool("Bare.app", "");
    const fs::path libraryOnly = writeTool("LibraryOnly.app", "");
    // A library folder without a help folder inside it makes a second way to be refused, next to
    // the host that has neither.
    fs::create_directories(libraryOnly / "Contents" / "Library");
    // The recorded path is compared as text, so links and relative parts are resolved first. The
    // call throws if the page does not exist.
    const std::string top =
        fs::canonical(kHost / "Contents" / "Library" / "Help" / "Notes" / "top.html").string();
    // The answer tells whether the host has a help folder, not whether a page was found: a missing
    // page still answers true, and then nothing is opened.
    const struct {
        const char* label;
        fs::path host;
        CFStringRef key;
        Boolean answer;
        Sequence opened;
    } cases[] = {
        {"a page of the strings", kHost, CFSTR("HelpTop"), true, {top}},
        {"a key without an entry is the path", kHost, CFSTR("Notes/top.html"), true, {top}},
        {"a missing page", kHost, CFSTR("HelpMissing"), true, {}},
        {"a page in a missing folder", kHost, CFSTR("HelpInMissingFolder"), true, {}},
        {"a host without a library", bare, CFSTR("HelpTop"), false, {}},
        {"a host without a help folder", libraryOnly, CFSTR("HelpTop"), false, {}},
    };
    CFBundleRef notes = qvtest::createBundleAt(kNotes);
    QV_ToolBase tool;
    tool.Initialize(notes);
    for (const auto& c : cases) {
        // The record of the round before is removed, so a case that opens nothing reads as an
        // empty list.
        fs::remove(opened);
        // The host changes from case to case under one initialized tool, so DispToolHelp has to
        // find the main bundle at each call.
        environment_.set("QV_MAIN_BUNDLE", c.host.string());
        EXPECT_EQ(tool.DispToolHelp(c.key), c.answer) << c.label;
        EXPECT_EQ(launch_fixtures::linesOf(opened), c.opened) << c.label;
    }
    tool.Finalize();
    CFRelease(notes);
}

TEST(QV_ToolBaseHelp, CreatePropertyListFromFileReadsXMLListsOnly) {
    const fs::path folder = fs::path(QV_TEST_DATA_DIR) / "QV_Lib" / "Tool";
    // Just the first file may give a list. For the other three the answer must be null, not a
    // partly filled list.
    const struct {
        const char* file;
        bool read;
    } cases[] = {
        {"Settings.plist", true},
        {"Settings.bplist", false},
        {"Truncated.plist", false},
        {"Missing.plist", false},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.file).string();
        // The function takes a byte count, so the path needs no terminator. The last argument says
        // that it does not name a folder.
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()),
            false);
        CFPropertyListRef list = QV_ToolBase::CreatePropertyListFromFile(url);
        CFRelease(url);
        EXPECT_EQ(list != nullptr, c.read) << c.file;
        // CFGetTypeID cannot take null, so the files that are refused stop here.
        if (!list) continue;
        ASSERT_EQ(CFGetTypeID(list), CFDictionaryGetTypeID()) << c.file;
        // A Get function gives no reference of its own: the title belongs to the list, which is
        // therefore released after the comparison.
        const auto title = static_cast<CFStringRef>(
            CFDictionaryGetValue(static_cast<CFDictionaryRef>(list), CFSTR("Title")));
        EXPECT_EQ(text(title), "Notes") << c.file;
        CFRelease(list);
    }
}
