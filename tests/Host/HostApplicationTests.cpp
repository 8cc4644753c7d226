// The host driving its tools: the lifecycle in order, the browser, the carrier handed to every
// tool, quitting and a tool's refusal, damaged bundles, what a tool tells the host, the help
// page, and the Memo's content view as the host shows it.

#include <gtest/gtest.h>

#include <fstream>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Menus.h"
#include "Platform/HIToolbox/Scrap.h"
#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"
#include "Support/Host/HostTestSupport.h"
#include "Support/Platform/Files/LaunchFixtures.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"
#include "Support/ScriptedUser.h"

namespace {

namespace fs = std::filesystem;
using hosttest::HostTest;
using hosttest::kRecorderTools;
using Lines = std::vector<std::string>;

// The title comes back as a copy that this function releases, so the window must have a title. The
// buffer takes 255 bytes of UTF-8 and the closing zero.
std::string titleOf(WindowRef window) {
    CFStringRef title = nullptr;
    CopyWindowTitleAsCFString(window, &title);
    char text[256] = {};
    CFStringGetCString(title, text, sizeof text, kCFStringEncodingUTF8);
    CFRelease(title);
    return text;
}

// An empty result means either no text or an empty one, which lets a cleared status line be
// compared with "". The size passed is that of the string reference, since GetControlData hands
// back a reference and not the characters; the reference is released here.
std::string statusOf(HostApplication& host) {
    CFStringRef text = nullptr;
    GetControlData(host.mainWindow().statusLine(), kControlEntireControl,
                   kControlStaticTextCFStringTag, sizeof text, &text, nullptr);
    char bytes[256] = {};
    if (text) {
        CFStringGetCString(text, bytes, sizeof bytes, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    return bytes;
}

TEST_F(HostTest, DrivesEveryToolThroughItsLifecycleInOrderOfSequence) {
    start();
    // Loaded in the folder's order; created, given the carrier (docomo's set, which each tool's
    // own copy of the framework names) and shown in sequence order.
    EXPECT_EQ(logged(),
              (Lines{"QVra Initialize", "QVra GetToolInfo", "QVrb Initialize", "QVrb GetToolInfo",
                     "QVrb Create", "QVra Create", "QVrb ChangePhoneSetting set 0, 252 codes",
                     "QVra ChangePhoneSetting set 0, 252 codes", "QVrb Activate"}));
    // A fatal check, because the lines below index both tools.
    ASSERT_EQ(host->tools().size(), 2u);
    EXPECT_EQ(tool(0).signature(), static_cast<OSType>('QVrb'));
    EXPECT_EQ(tool(1).signature(), static_cast<OSType>('QVra'));
    EXPECT_EQ(titleOf(host->mainWindow().window()), "QVHost \u2013 Recorder B");

    ASSERT_TRUE(host->quit());
    // Each call of logged() gives only the lines added since the one before, so this list holds
    // nothing of the start. Quitting goes phase by phase, not tool by tool: both tools agree to
    // close before the active one is deactivated, and both are destroyed before either is
    // finalized or released.
    EXPECT_EQ(logged(), (Lines{"QVrb NeedActiveForClose", "QVrb Close", "QVra NeedActiveForClose",
                               "QVra Close", "QVrb Deactivate", "QVrb Destroy", "QVra Destroy",
                               "QVrb Finalize", "QVra Finalize", "QVrb Release", "QVra Release"}));
    EXPECT_TRUE(host->ended());
}

TEST_F(HostTest, LooksInItsBundlesPlugInsAndThenInTheUsersToolsFolder) {
    const fs::path home = std::getenv("HOME");
    // The vectors compare in order, so the bundle's own folder has to come first. Its path is
    // canonical, with symbolic links resolved, while the one under HOME is taken as it stands.
    EXPECT_EQ(HostApplication::standardToolFolders(),
              (std::vector<fs::path>{fs::canonical(QV_HOST_APP) / "Contents" / "PlugIns",
                                     home / "Library" / "Quenvar" / "PlugIns"}));
}

TEST_F(HostTest, LoadsTheToolsThatComeWithItAndTheUsersOwn) {
    const fs::path mine = fs::path(std::getenv("HOME")) / "Library" / "Quenvar" / "PlugIns";
    fs::create_directories(mine);
    // The recorder is linked and not copied, so the search has to accept a link to a directory as
    // a bundle.
    fs::create_directory_symlink(kRecorderTools / "RecorderA.qvtool", mine / "RecorderA.qvtool");
    // Built here without the fixture's start(), which brings in the recorders' folder; this host
    // is to see the standard folders alone.
    host = std::make_unique<HostApplication>(HostApplication::standardToolFolders());
    host->start();
    ASSERT_EQ(host->tools().size(), 2u) << "the Memo and the user's recorder";
    // The bundle's folder is searched first, yet the recorder found in the second one leads:
    // position follows the sequence number, not the order of discovery.
    EXPECT_EQ(tool(0).signature(), static_cast<OSType>('QVra')) << "sequence 20 before 300";
    EXPECT_EQ(tool(1).folder().filename(), "Memo.qvtool");
    EXPECT_TRUE(host->quit());
}

TEST_F(HostTest, ShowsTheActiveToolsViewToolbarAndMenusAndSwitchesFromTheBrowser) {
    start();
    MainWindow& window = host->mainWindow();
    EXPECT_EQ(HIViewGetSuperview(tool(0).contentView), window.contentPane());
    HIToolbarRef toolbar = nullptr;
    GetWindowToolbar(window.window(), &toolbar);
    EXPECT_EQ(toolbar, tool(0).toolbar);
    EXPECT_NE(toolbar, nullptr);
    EXPECT_NE(GetMenuHandle(300), nullptr) << "the tool's menu is in the bar";
    // Drops the lines of the start, so that the next comparison sees the switch alone.
    logged();

    clickView(window.toolButton(1));
    EXPECT_EQ(logged(), (Lines{"QVrb Deactivate", "QVra Activate"}));
    EXPECT_EQ(host->activeIndex(), 1u);
    EXPECT_EQ(HIViewGetSuperview(tool(1).contentView), window.contentPane());
    // The view of the tool left behind is taken out of the window, not just hidden, so the content
    // pane holds the active tool's view.
    EXPECT_EQ(HIViewGetSuperview(tool(0).contentView), nullptr);
    GetWindowToolbar(window.window(), &toolbar);
    EXPECT_EQ(toolbar, tool(1).toolbar);

    // The digits count from one and the tools from zero: Command-1 chooses index 0, the recorder
    // that was just left. The 18 is the virtual key code of the 1 key.
    pressKey(qvplat::Key{'1', 18}, cmdKey);
    EXPECT_EQ(logged(), (Lines{"QVra Deactivate", "QVrb Activate"})) << "Command-1 chose it";
    host->quit();
}

TEST_F(HostTest, TheBrowseCommandShowsAndHidesTheBrowserUnlessAToolDisablesIt) {
    start();
    MainWindow& window = host->mainWindow();
    pressKey(qvplat::Key{'b', 11}, cmdKey);
    EXPECT_FALSE(window.browserVisible());
    HIRect pane{};
    HIViewGetFrame(window.contentPane(), &pane);
    EXPECT_EQ(pane.origin.x, 0) << "the main pane takes the browser's room";
    pressKey(qvplat::Key{'b', 11}, cmdKey);
    EXPECT_TRUE(window.browserVisible());

    QV_ToolCallback& callbacks = *host->callbacks();
    // Zero disables the command. The browser is showing at this point, so a key press that still
    // got through would hide it and fail the check below.
    callbacks.mEnableBrowseButton(callbacks.mContext, 0);
    pressKey(qvplat::Key{'b', 11}, cmdKey);
    EXPECT_TRUE(window.browserVisible()) << "the command is disabled";
    host->quit();
}

// The host with the Memo that comes with it beside the recorders, the Memo active.
class HostWithMemoTest : public HostTest {
protected:
    // Null when the Memo is not among the tools.
    LoadedTool* startWithTheMemoActive() {
        // The folder is added to the recorders that start() loads anyway, so the Memo is one tool
        // among several.
        start({fs::path(QV_HOST_APP) / "Contents" / "PlugIns"});
        for (std::size_t i = 0; i < host->tools().size(); ++i) {
            // Found by its bundle's name, because its index depends on the sequence numbers of the
            // tools loaded with it.
            if (tool(i).folder().filename() != "Memo.qvtool") continue;
            host->activate(i);
            return &tool(i);
        }
        return nullptr;
    }

    // ASSERT macros return without a value and so need a void function. Tests that use the tool
    // itself call startWithTheMemoActive() and check the pointer on their own.
    void startWithTheMemo() { ASSERT_NE(startWithTheMemoActive(), nullptr); }
};

// Takes over the reference and releases it, so pass only a string the caller owns and don't use it
// afterwards. Null gives an empty string.
std::string textOf(CFStringRef text) {
    char bytes[128] = {};
    if (text) {
        CFStringGetCString(text, bytes, sizeof bytes, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    return bytes;
}

// Items count from one, as the Menu Manager has it. The copied text is released by textOf().
std::string itemText(MenuRef menu, MenuItemIndex item) {
    CFStringRef text = nullptr;
    CopyMenuItemTextAsCFString(menu, item, &text);
    return textOf(text);
}

// What the host should show in one language. The table below fills the fields by position, so a
// new field needs its text at the same place in both rows. The language goes into LANGUAGE as it
// is written here.
struct HostLanguage {
    const char* language;
    const char* hideBrowser;
    const char* showBrowser;
    const char* hideToolbar;
    const char* showToolbar;
    const char* quit;
    const char* tools;
    const char* preferences;
    const char* noCarrier;
    const char* quitRefused;
    const char* communicating;
};

const HostLanguage kHostLanguages[] = {
    {"en", "Hide Browser", "Show Browser", "Hide Toolbar", "Show Toolbar", "Quit QVHost", "Tools",
     "Preferences", "None", "Recorder A did not let QVHost quit", "Communicating"},
    {"ja", "ブラウザを隠す", "ブラウザを表示", "ツールバーを隠す", "ツールバーを表示",
     "QVHost を終了", "ツール", "環境設定", "なし", "Recorder A が QVHost の終了を断りました",
     "通信中"},
};

// The Memo's base sets the browse item's text for a browser drawer of its own, which it has none
// of, and its nib names the toolbar item once; the host's texts, for the browser and toolbar the
// commands show and hide, come last, in the person's language as the Memo's menus are.
TEST_F(HostWithMemoTest, TheHostsItemsSayWhatTheCommandsDoInThePersonsLanguage) {
    // Each round starts a host of its own and has to quit it, or the next language would meet a
    // host that is still running.
    for (const HostLanguage& expected : kHostLanguages) {
        SCOPED_TRACE(expected.language);
        // Set before the start, so that the texts made while the host and its tools load already
        // follow it.
        setenv("LANGUAGE", expected.language, 1);
        startWithTheMemo();
        MenuRef menu = host->menus().applicationMenu();
        MenuItemIndex browse = 0;
        // Looked up by command, since the item's text is the very thing that changes with language
        // and state.
        ASSERT_EQ(GetIndMenuItemWithCommandID(menu, 'Brow', 1, nullptr, &browse), noErr);
        // The application menu's title clicked, and the open menu left with Escape.
        const auto browseTextOnOpening = [&] {
            // Both events are queued before the script plays. Tracking an open menu takes over the
            // event loop, so the Escape that ends it has to be waiting already.
            qvplat::ScriptedInput::the().click(Point{.v = 10, .h = 40});
            qvplat::ScriptedInput::the().keyDown(qvplat::kEscapeKey, 0);
            playScript();
            return itemText(menu, browse);
        };
        EXPECT_EQ(browseTextOnOpening(), expected.hideBrowser);
        // Only the browser changes here; the item's text is read after the menu has been opened
        // again, which is when it has to be right.
        host->toggleBrowser();
        EXPECT_EQ(browseTextOnOpening(), expected.showBrowser);
        // With items counted from one, the count is also the index of the last item, where Quit
        // belongs.
        EXPECT_EQ(itemText(menu, CountMenuItems(menu)), expected.quit);
        CFStringRef title = nullptr;
        CopyMenuTitleAsCFString(host->menus().toolsMenu(), &title);
        EXPECT_EQ(textOf(title), expected.tools);
        CFStringRef indicator = nullptr;
        ASSERT_EQ(GetControlData(host->mainWindow().commingIndicator(), kControlEntireControl,
                                 kControlStaticTextCFStringTag, sizeof indicator, &indicator,
                                 nullptr),
                  noErr);
        EXPECT_EQ(textOf(indicator), expected.communicating);

        // The tool's View menu asks for the toolbar item's status as an opened menu does.
        MenuRef viewMenu = nullptr;
        MenuItemIndex toolbar = 0;
        // A null menu searches from the root menu, and the call gives back both the menu that
        // holds the item and its index there. The lambda below needs both.
        ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, 'Tbsh', 1, &viewMenu, &toolbar), noErr);
        const auto toolbarTextOnOpening = [&] {
            // The attribute says that the menu part is filled in, so a handler can tell which
            // item's text to set.
            const HICommand command{.attributes = kHICommandFromMenu,
                                    .commandID = 'Tbsh',
                                    .menu = {.menuRef = viewMenu, .menuItemIndex = toolbar}};
            EventRef event = nullptr;
            CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0,
                        kEventAttributeNone, &event);
            SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command,
                              &command);
            // Sending runs the handlers before it returns, so the text can be read straight
            // afterwards. The event stays the sender's to release.
            SendEventToEventTarget(event, GetWindowEventTarget(host->mainWindow().window()));
            ReleaseEvent(event);
            return itemText(viewMenu, toolbar);
        };
        WindowRef window = host->mainWindow().window();
        // Sets a definite state instead of toggling, so the expected text doesn't depend on how
        // the toolbar stood before. The last argument turns the animation off.
        ShowHideWindowToolbar(window, true, false);
        EXPECT_EQ(toolbarTextOnOpening(), expected.hideToolbar);
        ShowHideWindowToolbar(window, false, false);
        EXPECT_EQ(toolbarTextOnOpening(), expected.showToolbar);

        host->openPreferences();
        EXPECT_EQ(titleOf(host->preferences()->window()), expected.preferences);
        MenuRef carriers = nullptr;
        GetControlData(host->preferences()->carrierPopup(), kControlMenuPart,
                       kControlPopupButtonMenuRefTag, sizeof carriers, &carriers, nullptr);
        // The entry for no carrier comes first, so the carriers' items begin at 2.
        EXPECT_EQ(itemText(carriers, 1), expected.noCarrier);
        // Set while the host is already running, which works because the recorder looks at the
        // variable when it is asked to close. It has to be unset again before the real quit and
        // the next language's round.
        setenv("QV_RECORDER_REFUSE_CLOSE", "QVra", 1);
        EXPECT_FALSE(host->quit());
        EXPECT_EQ(statusOf(*host), expected.quitRefused);
        unsetenv("QV_RECORDER_REFUSE_CLOSE");
        EXPECT_TRUE(host->quit());
    }
}

// The tool's own menu items for its toolbar pass its handler by and are the host's to carry out.
TEST_F(HostWithMemoTest, TheToolsToolbarCommandsShowHideAndCustomizeTheToolbar) {
    startWithTheMemo();
    WindowRef window = host->mainWindow().window();
    // The starting state is read, not assumed: one command must invert it and a second must bring
    // it back.
    const bool shown = IsWindowToolbarVisible(window);
    // No menu attribute is set, so the command is carried out by its ID alone, as one from a
    // toolbar or from code would be.
    HICommand toolbar{.attributes = 0, .commandID = 'Tbsh', .menu = {}};
    EXPECT_EQ(ProcessHICommand(&toolbar), noErr);
    EXPECT_NE(IsWindowToolbarVisible(window), shown);
    EXPECT_EQ(ProcessHICommand(&toolbar), noErr);
    EXPECT_EQ(IsWindowToolbarVisible(window), shown);

    HICommand customize{.attributes = 0, .commandID = 'Tcfg', .menu = {}};
    EXPECT_EQ(ProcessHICommand(&customize), noErr);
    EXPECT_NE(GetFrontWindowOfClass(kSheetWindowClass, true), nullptr) << "the customization sheet";
    host->quit();
}

TEST_F(HostTest, ACarrierChosenInThePreferencesReachesEveryToolAndIsKept) {
    start();
    pressKey(qvplat::Key{',', 43}, cmdKey);
    PreferencesWindow* preferences = host->preferences();
    ASSERT_NE(preferences, nullptr);
    // Tools hear of the preferences in sequence order, so the line of the last tool, QVra, ends
    // the log.
    EXPECT_EQ(logged().back(), "QVra PrefStart");
    EXPECT_EQ(preferences->chosenSet(), 0);

    // From docomo two down is SoftBank, with 480 pictograms.
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    // The whole choice is queued before it plays, because the pop-up's menu tracks until Return
    // ends it. The menu opens on the current carrier, so two steps down lead from set 0 to set 2.
    input.click(screenCenterOf(preferences->carrierPopup()));
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kReturnKey);
    playScript();
    // The PrefStart lines were taken by the earlier logged(), which leaves the one change, told
    // once to each tool.
    EXPECT_EQ(logged(), (Lines{"QVrb ChangePhoneSetting set 2, 480 codes",
                               "QVra ChangePhoneSetting set 2, 480 codes"}));
    EXPECT_EQ(host->carrier(), 2);

    clickView(preferences->pageButton(1));
    EXPECT_EQ(preferences->page(), 1u);
    Rect close{};
    // The close box is given in global coordinates, which is what a click on the screen needs; its
    // centre is the mean of the opposite edges.
    GetWindowBounds(preferences->window(), kWindowCloseBoxRgn, &close);
    clickAt(Point{.v = static_cast<short>((close.top + close.bottom) / 2),
                  .h = static_cast<short>((close.left + close.right) / 2)});
    // The window may go only after further turns of the event loop, so these are run for up to a
    // second. The check that follows catches the case where the time ran out.
    qvplat::EventLoop::main().runUntil([this] { return !host->preferences(); }, 1.0);
    EXPECT_EQ(host->preferences(), nullptr);
    EXPECT_EQ(logged(), (Lines{"QVrb PrefEnd", "QVra PrefEnd"}));
    host->quit();

    // A second host under the same HOME, so the carrier can only come from what the first one
    // stored.
    start();
    EXPECT_EQ(host->carrier(), 2) << "the choice outlives the session";
    host->quit();
}

TEST_F(HostTest, AToolThatRefusesToCloseKeepsTheHostAndEveryTool) {
    setenv("QV_RECORDER_REFUSE_CLOSE", "QVra", 1);
    start();
    logged();
    EXPECT_FALSE(host->quit());
    // QVrb had already agreed when QVra refused, yet no Deactivate or Destroy follows for either:
    // a refusal stops the quit before anything is taken down.
    EXPECT_EQ(logged(), (Lines{"QVrb NeedActiveForClose", "QVrb Close", "QVra NeedActiveForClose",
                               "QVra Close refused"}));
    EXPECT_FALSE(host->ended());
    EXPECT_EQ(host->tools().size(), 2u);
    EXPECT_EQ(statusOf(*host), "Recorder A did not let QVHost quit");

    // The refused quit leaves the same host able to quit once the tool agrees.
    unsetenv("QV_RECORDER_REFUSE_CLOSE");
    EXPECT_TRUE(host->quit());
}

TEST_F(HostTest, AToolThatNeedsToBeActiveIsActivatedBeforeItCloses) {
    setenv("QV_RECORDER_NEED_ACTIVE", "QVra", 1);
    start();
    logged();
    ASSERT_TRUE(host->quit());
    Lines lines = logged();
    // Guards the range below, which takes the first six lines and would run past the end of a
    // shorter log.
    ASSERT_GE(lines.size(), 6u);
    // QVrb is active at the start, so the switch to QVra falls between asking QVra what it needs
    // and closing it. The teardown that follows is left to the lifecycle test.
    EXPECT_EQ((Lines(lines.begin(), lines.begin() + 6)),
              (Lines{"QVrb NeedActiveForClose", "QVrb Close", "QVra NeedActiveForClose",
                     "QVrb Deactivate", "QVra Activate", "QVra Close"}));
}

TEST_F(HostTest, DamagedBundlesAreRefusedAndTheHostStartsWithTheRest) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "Damaged";
    // An executable that is no executable, under a factory of its own.
    fs::create_directories(folder / "Broken.qvtool" / "Contents" / "Linux");
    // A property list that reads well, so that this bundle gets as far as its executable and fails
    // there.
    fs::copy_file(kRecorderTools / "RecorderA.qvtool" / "Contents" / "Info.plist",
                  folder / "Broken.qvtool" / "Contents" / "Info.plist");
    {
        std::ifstream in(folder / "Broken.qvtool" / "Contents" / "Info.plist");
        std::string plist((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Replaces each occurrence, eight characters by eight, so the identifiers keep their
        // length. The loop ends because the new text doesn't contain the old. Recorder A itself is
        // loaded by the same host, and the broken bundle must not share its factory.
        for (std::size_t at; (at = plist.find("5D1C0A2E")) != std::string::npos;) {
            plist.replace(at, 8, "0BADF00D");
        }
        std::ofstream(folder / "Broken.qvtool" / "Contents" / "Info.plist") << plist;
        // The literal is split after \x7f because a hex escape takes in each hex digit that
        // follows, and the E of ELF is one. The file begins as an ELF object does but has no
        // usable header.
        std::ofstream(folder / "Broken.qvtool" / "Contents" / "Linux" / "RecorderA.so")
            << "\x7f"
               "ELF but not really";
    }
    // An information property list that does not parse.
    fs::create_directories(folder / "Garbled.qvtool" / "Contents");
    std::ofstream(folder / "Garbled.qvtool" / "Contents" / "Info.plist") << "<plist><dict><key>";

    start({folder});
    // Fatal because both entries are read next. They stand in the order in which the bundles were
    // met, Broken before Garbled.
    ASSERT_EQ(host->refusals().size(), 2u);
    EXPECT_NE(host->refusals()[0].find("Broken.qvtool"), std::string::npos);
    EXPECT_NE(host->refusals()[1].find("Garbled.qvtool"), std::string::npos);
    EXPECT_EQ(host->tools().size(), 2u);
    EXPECT_EQ(host->activeIndex(), 0u);
    EXPECT_EQ(statusOf(*host), "2 tool bundle(s) refused");
    EXPECT_TRUE(host->quit());
}

TEST_F(HostTest, TheDirtyFlagMarksTheTitleAndTheStatusLineAndArrowsFollowTheTool) {
    start();
    HIViewRef button = nullptr;
    // The button is found by its control ID, the tool's signature and a number, within the tool's
    // own view.
    ASSERT_EQ(HIViewFindByID(tool(0).contentView, HIViewID{'QVrb', 101}, &button), noErr);
    clickView(button);
    // One click has the tool set its dirty flag, the status text and the arrows through the host's
    // callbacks; the next three checks take these in turn.
    EXPECT_EQ(logged().back(), "QVrb Changed");
    EXPECT_EQ(titleOf(host->mainWindow().window()), "\u2022 QVHost \u2013 Recorder B");
    EXPECT_EQ(statusOf(*host), "Recorder changed");
    EXPECT_TRUE(host->mainWindow().chasingArrows().visible());

    QV_ToolCallback& callbacks = *host->callbacks();
    // The flag is cleared under the signature that set it. A null status text empties the line.
    callbacks.mSetDirtyFlag(callbacks.mContext, 'QVrb', 0);
    callbacks.mSetStatusText(callbacks.mContext, nullptr);
    callbacks.mSetChasingArrowVisible(callbacks.mContext, 0);
    EXPECT_EQ(titleOf(host->mainWindow().window()), "QVHost \u2013 Recorder B");
    EXPECT_EQ(statusOf(*host), "");
    EXPECT_FALSE(host->mainWindow().chasingArrows().visible());
    host->quit();
}

TEST_F(HostTest, ThePhonesIndicatorsShowWhileAnyToolSetsTheirFlag) {
    start();
    MainWindow& window = host->mainWindow();
    QV_ToolCallback& callbacks = *host->callbacks();
    void* context = callbacks.mContext;
    // The communicating indicator comes first, then the charging one. Comparing with zero turns
    // the toolbox Boolean into a bool, so the pairs compare with the expected ones.
    auto shown = [&window] {
        return std::pair{HIViewIsVisible(window.commingIndicator()) != 0,
                         HIViewIsVisible(window.chargingIndicator()) != 0};
    };
    EXPECT_EQ(shown(), std::pair(false, false));
    callbacks.mSetCommingFlag(context, 'QVra', 1);
    EXPECT_EQ(shown(), std::pair(true, false)) << "the tool in the background talks to the phone";
    // Both tools now have the communicating flag set, and clearing QVra's leaves QVrb's. A single
    // flag shared by the tools would already have hidden the indicator at the next check.
    callbacks.mSetChargingFlag(context, 'QVrb', 1);
    callbacks.mSetCommingFlag(context, 'QVrb', 1);
    callbacks.mSetCommingFlag(context, 'QVra', 0);
    EXPECT_EQ(shown(), std::pair(true, true)) << "one tool still does";
    callbacks.mSetCommingFlag(context, 'QVrb', 0);
    callbacks.mSetChargingFlag(context, 'none', 0);
    EXPECT_EQ(shown(), std::pair(false, true)) << "a signature of no tool changes nothing";
    callbacks.mSetChargingFlag(context, 'QVrb', 0);
    EXPECT_EQ(shown(), std::pair(false, false));
    host->quit();
}

TEST_F(HostTest, TheHelpCommandOpensTheHostsHelpPageInThePersonsLanguage) {
    const fs::path opened = fs::path(std::getenv("HOME")) / "opened";
    ScopedEnvironment opener{"QV_OPENER"};
    // The command that opens pages is replaced by a script that notes what it is asked to open, so
    // no browser starts.
    opener.set("QV_OPENER",
               launch_fixtures::writeRecorder(opened.parent_path() / "opener", opened).string());
    const fs::path help = fs::canonical(QV_HOST_APP) / "Contents/Library/Help";
    Lines pages;
    for (const auto& [language, page] : {std::pair{"en", "index.html"}, {"ja", "ja/index.html"}}) {
        SCOPED_TRACE(language);
        setenv("LANGUAGE", language, 1);
        EXPECT_TRUE(fs::is_regular_file(help / page)) << "the bundle carries the page";
        start();
        const HICommand command{.attributes = 0, .commandID = HostMenus::kHelpCommand, .menu = {}};
        EXPECT_EQ(ProcessHICommand(&command), noErr);
        // The list grows over the rounds because the recorded file is not emptied between them:
        // after the Japanese round it must hold the English page and then the Japanese one. The
        // opener is a process of its own, hence the wait for that many lines.
        pages.push_back((help / page).string());
        EXPECT_EQ(launch_fixtures::awaitLines(opened, pages.size()), pages);
        host->quit();
    }
}

// The Memo's content view sets its colour for the standard drawing that follows its handler.
TEST_F(HostWithMemoTest, TheMemosContentViewDrawsInItsColourInTheMainPane) {
    LoadedTool* memo = startWithTheMemoActive();
    ASSERT_NE(memo, nullptr);
    HIViewRef view = memo->contentView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(HIViewGetSuperview(view), host->mainWindow().contentPane());

    cgtest::Bitmap bitmap(4, 4);
    CGContextRef context = bitmap.context();
    EventRef draw = nullptr;
    ASSERT_EQ(
        CreateEvent(nullptr, kEventClassControl, kEventControlDraw, 0, kEventAttributeNone, &draw),
        noErr);
    SetEventParameter(draw, kEventParamDirectObject, typeControlRef, sizeof view, &view);
    SetEventParameter(draw, kEventParamCGContextRef, typeCGContextRef, sizeof context, &context);
    // Without propagation the event stays with the view's own handlers and doesn't travel on to
    // the views that contain it.
    SendEventToEventTargetWithOptions(draw, GetControlEventTarget(view), kEventTargetDontPropagate);
    ReleaseEvent(draw);
    // The fill names no colour, so it shows the one the handler left in the context.
    CGContextFillRect(context, CGRect{{0, 0}, {4, 4}});
    const UInt32 argb = bitmap.row(1, 1).argb;
    // Red 0.839, green 0.859, blue 0.749, opaque.
    const int channels[] = {int(argb >> 24), int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF),
                            int(argb & 0xFF)};
    // Each fraction times 255, alpha first: 0.839 gives 213.9, so 214, 0.859 gives 219 and 0.749
    // gives 191. The tolerance of 1 allows for rounding either way.
    const int expected[] = {255, 214, 219, 191};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(channels[i], expected[i], 1) << "channel " << i;
    host->quit();
}

// The Memo's own copy of the framework reads the set the host's copy made: a pictogram copied
// out of the memo becomes the emoji of the host's carrier.
TEST_F(HostWithMemoTest, APictogramCopiedFromTheMemoIsTheEmojiOfTheHostsCarrier) {
    LoadedTool* memo = startWithTheMemoActive();
    ASSERT_NE(memo, nullptr);
    // The character typed and the code looked up below are both docomo's, so the test means
    // something only with set 0.
    ASSERT_EQ(host->carrier(), 0);
    // The click gives the memo the keyboard focus, without which the typing and the two commands
    // would not reach it.
    clickView(memo->contentView);
    typeKeys(u"\uE63E");  // docomo's sun, F89F, as the desktop's private-use character
    pressKey(qvplat::Key{'a', 0}, cmdKey);
    pressKey(qvplat::Key{'c', 8}, cmdKey);

    ScrapRef scrap = nullptr;
    Size size = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size), noErr);
    // The flavor's size is in bytes and the string's in UTF-16 units, so 2 bytes make a string of
    // one unit.
    std::u16string copied(static_cast<std::size_t>(size) / sizeof(char16_t), u'\0');
    GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &size, copied.data());
    const QV_SpecCharEmoji* sun = QV_GetSpecCharEmoji(0, 0xF89F);
    ASSERT_NE(sun, nullptr);
    // The whole scrap is compared, so the copy may hold nothing but the emoji.
    EXPECT_EQ(copied, std::u16string(sun->units));
    host->quit();
}

TEST_F(HostTest, TheCallbackTableAnswersForTheLoadedTools) {
    start();
    QV_ToolCallback& callbacks = *host->callbacks();
    void* context = callbacks.mContext;
    EXPECT_EQ(callbacks.mGetToolCount(context), 2u);
    EXPECT_EQ(callbacks.mGetToolInfoWithIndex(context, 1), &tool(1).info());
    // With two tools, index 2 is one past the end and gives null, as an unknown signature does
    // below.
    EXPECT_EQ(callbacks.mGetToolInfoWithIndex(context, 2), nullptr);
    EXPECT_EQ(callbacks.mGetToolInfoBySignature(context, 'QVra'), &tool(1).info());
    EXPECT_EQ(callbacks.mGetToolInfoBySignature(context, 'none'), nullptr);
    EXPECT_EQ(callbacks.mCanAnyToolOpenFile(context, nullptr), 0u);
    logged();
    callbacks.mChangeToolBySignature(context, 'QVra');
    EXPECT_EQ(logged(), (Lines{"QVrb Deactivate", "QVra Activate"}));

    MenuRef menu = nullptr;
    // The menu belongs to the test: the callbacks fill and empty it, and the test releases it.
    CreateNewMenu(400, 0, &menu);
    callbacks.mSetOuterPhoneSettingMenu(context, menu);
    EXPECT_EQ(CountMenuItems(menu), 5u) << "None and the four carriers";
    callbacks.mResetOuterPhoneSettingMenu(context, menu);
    EXPECT_EQ(CountMenuItems(menu), 0u);
    ReleaseMenu(menu);

    // The page counts from zero, so 1 opens the preferences at their second page.
    callbacks.mDispPrefDialog(context, 1);
    ASSERT_NE(host->preferences(), nullptr);
    EXPECT_EQ(host->preferences()->page(), 1u);
    EXPECT_EQ(callbacks.mPrevNextOperation(context, 0, 0, 0, nullptr), -1);
    host->quit();
}

}  // namespace
