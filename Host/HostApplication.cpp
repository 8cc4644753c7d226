/*
 * Runs the host's life from loading the tool bundles to releasing them, with one tool at a time
 * shown in the shared main window. Once start() has sorted tools_, a tool's index there also
 * serves as its offset in the tool commands, its preferences page and the value of active_, so the
 * order must not change while the host runs. Carbon events arrive at static handlers that get the
 * host as user data and pass the work to processCommand(), updateCommandStatus() or the active
 * tool. Quitting has two rounds: quit() asks each tool in turn, and endTools() takes them down
 * only when none has refused.
 */
#include "Host/HostApplication.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "Host/HostCallbacks.h"
#include "Host/HostText.h"
#include "Host/PhoneCarriers.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/Files/LaunchServices.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace fs = std::filesystem;

namespace {

// A tool's content view has the tool's signature and this number as its control ID.
constexpr SInt32 kContentViewNumber = 100;
// The host's preference that names the carrier last chosen.
const CFStringRef kCarrierKey = CFSTR("PhoneCarrier");
// Used when the preferences hold no string for the carrier.
constexpr const char* kDefaultCarrier = "docomo";

// One handler takes both kinds and tells them apart by the event's kind.
const EventTypeSpec kCommandEvents[] = {{kEventClassCommand, kEventCommandProcess},
                                        {kEventClassCommand, kEventCommandUpdateStatus}};
const EventTypeSpec kMainWindowEvents[] = {{kEventClassWindow, kEventWindowClose},
                                           {kEventClassWindow, kEventWindowActivated},
                                           {kEventClassWindow, kEventWindowDeactivated}};
const EventTypeSpec kStatusEvents[] = {{kEventClassCommand, kEventCommandUpdateStatus}};
const EventTypeSpec kPreferencesEvents[] = {{kEventClassWindow, kEventWindowClose}};

// Takes over the caller's reference and releases it whether or not the conversion works, so the
// result of a Copy call can be passed straight in. A null URL, or a path that does not fit the
// buffer, gives no path.
std::optional<fs::path> pathOf(CFURLRef url) {
    if (!url) return std::nullopt;
    UInt8 buffer[4096];
    const bool ok = CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer);
    CFRelease(url);
    if (!ok) return std::nullopt;
    return fs::path(reinterpret_cast<const char*>(buffer));
}

// The bundles of a folder, by name; anything else there is passed over.
std::vector<fs::path> bundlesIn(const fs::path& folder) {
    std::vector<fs::path> bundles;
    std::error_code failed;
    // With the error code, a folder that is missing or cannot be opened gives an empty loop
    // instead of an exception, so a user need not have a tools folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        if (entry.path().extension() == ".qvtool" && entry.is_directory(failed)) {
            bundles.push_back(entry.path());
        }
    }
    // A directory is read in no particular order; sorting makes the load order, and with it the
    // order of tools with equal sequence numbers, the same at each start.
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

int savedCarrier() {
    CFPropertyListRef value =
        CFPreferencesCopyAppValue(kCarrierKey, kCFPreferencesCurrentApplication);
    int set = QV_SpecialChars::CarriorToCharset(kDefaultCarrier);
    // A preference can hold other property list types, and the cast to a string below is valid
    // only for a CFString.
    if (value && CFGetTypeID(value) == CFStringGetTypeID()) {
        char name[64] = {};
        CFStringGetCString(static_cast<CFStringRef>(value), name, sizeof name,
                           kCFStringEncodingUTF8);
        set = QV_SpecialChars::CarriorToCharset(name);
    }
    if (value) CFRelease(value);
    return set;
}

// The command starts out zeroed, so an event without the parameter gives command 0 and a null
// menu, which updateCommandStatus() turns away.
HICommand commandOf(EventRef event) {
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                      nullptr, &command);
    return command;
}

}  // namespace

// makeHostCallbacks() only stores the host's address, so it can be called while the host is still
// being built.
HostApplication::HostApplication(std::vector<fs::path> toolFolders)
    : toolFolders_(std::move(toolFolders)), callbacks_(makeHostCallbacks(*this)) {}

HostApplication::~HostApplication() {
    // The tools must go while the window and menus still exist, because endTools() uses both. A
    // host that was never started has neither and skips this.
    if (started_ && !ended_) endTools();
    if (commandHandler_) RemoveEventHandler(commandHandler_);
    if (mainWindowHandler_) RemoveEventHandler(mainWindowHandler_);
    menus_.reset();
    mainWindow_.reset();
    // The initial -1 means that no resource file was opened.
    if (glyphSheets_ > 0) CloseResFile(glyphSheets_);
}

std::vector<fs::path> HostApplication::standardToolFolders() {
    std::vector<fs::path> folders;
    if (CFBundleRef main = CFBundleGetMainBundle()) {
        if (std::optional<fs::path> bundle = pathOf(CFBundleCopyBundleURL(main))) {
            folders.push_back(*bundle / "Contents" / "PlugIns");
        }
    }
    // A null HOME cannot become a path, and an empty one would make the tools folder relative to
    // the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / "Library" / "Quenvar" / "PlugIns");
    }
    return folders;
}

// The order matters: tools are created with the main window, so it comes first; the labels are
// read after loading has sorted the tools; and activation needs the content views that
// createTools() finds. A second call does nothing.
void HostApplication::start() {
    if (started_) return;
    started_ = true;
    openGlyphSheets();
    mainWindow_ = std::make_unique<MainWindow>();
    menus_ = std::make_unique<HostMenus>();
    installHandlers();
    loadTools(toolFolders_);
    mainWindow_->setTools(labels());
    menus_->setTools(labels(), MainWindow::kFirstToolCommand);
    menus_->install(nullptr);
    createTools();
    carrier_ = savedCarrier();
    // The set has to be made before handOutCarrier() passes gSpecialChars to the tools.
    QV_SpecialChars::CreateSpecialChars(carrier_);
    handOutCarrier();
    mainWindow_->show();
    if (!tools_.empty()) activate(0);
    // Left until last so that the message is not replaced by a status text that a tool sets while
    // it is created or activated.
    if (!refusals_.empty()) {
        CFStringRef format = copyHostText(CFSTR("BundlesRefused"), "%d tool bundle(s) refused");
        CFStringRef text =
            CFStringCreateWithFormat(nullptr, nullptr, format, static_cast<int>(refusals_.size()));
        setStatusText(text);
        CFRelease(text);
        CFRelease(format);
    }
}

// The carriers' glyph sheets are the host's resources: every tool draws pictograms from them.
void HostApplication::openGlyphSheets() {
    CFBundleRef main = CFBundleGetMainBundle();
    if (!main) return;
    std::optional<fs::path> file =
        pathOf(CFBundleCopyResourceURL(main, CFSTR("SpecialChars"), CFSTR("rsrc"), nullptr));
    FSRef ref{};
    // Missing sheets do not stop the start; glyphSheets_ then stays -1.
    if (!file ||
        FSPathMakeRef(reinterpret_cast<const UInt8*>(file->c_str()), &ref, nullptr) != noErr) {
        std::fprintf(stderr, "qvhost: the carriers' glyph sheets are missing\n");
        return;
    }
    FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &glyphSheets_);
}

void HostApplication::loadTools(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        for (const fs::path& bundle : bundlesIn(folder)) {
            std::string reason;
            std::unique_ptr<LoadedTool> tool = LoadedTool::load(bundle, reason);
            if (!tool) {
                // The reason is kept for refusals() as well as printed, and the loop goes on with
                // the next bundle.
                refusals_.push_back(bundle.string() + ": " + reason);
                std::fprintf(stderr, "qvhost: refused %s: %s\n", bundle.c_str(), reason.c_str());
                continue;
            }
            tools_.push_back(std::move(tool));
        }
    }
    // A stable sort keeps the load order among equal numbers: tools A, B and C with sequences 20,
    // 10 and 10 end up as B, C, A.
    std::stable_sort(tools_.begin(), tools_.end(), [](const auto& a, const auto& b) {
        return a->info().mSequence < b->info().mSequence;
    });
}

// The view and the toolbar are looked up after Create() because it is the tool's chance to make
// them. They are found by the tool's signature and identifier, and a failed view lookup leaves
// contentView as it was.
void HostApplication::createTools() {
    for (const auto& tool : tools_) {
        tool->entries().Create(&callbacks_, mainWindow_->window());
        HIViewRef view = nullptr;
        if (HIViewFindUnembeddedByID(HIViewID{tool->signature(), kContentViewNumber}, &view) ==
            noErr) {
            tool->contentView = view;
        }
        if (tool->info().mIdentifier) {
            HIToolbarFindByIdentifier(tool->info().mIdentifier, &tool->toolbar);
        }
    }
}

void HostApplication::installHandlers() {
    InstallEventHandler(GetApplicationEventTarget(), commandHandler, std::size(kCommandEvents),
                        kCommandEvents, this, &commandHandler_);
    InstallEventHandler(GetWindowEventTarget(mainWindow_->window()), mainWindowHandler,
                        std::size(kMainWindowEvents), kMainWindowEvents, this, &mainWindowHandler_);
}

// In the order of tools_, so a label's position is its tool's index. The strings are not retained
// here and remain the tools' own.
std::vector<CFStringRef> HostApplication::labels() const {
    std::vector<CFStringRef> labels;
    for (const auto& tool : tools_) labels.push_back(tool->info().mLabel);
    return labels;
}

// Switches tools by undoing the old one's share of the window before setting up the new one's. An
// index past the end or the tool already active changes nothing; with no tool active, active_
// equals no index and the switch goes ahead.
void HostApplication::activate(std::size_t index) {
    if (index >= tools_.size() || active_ == index) return;
    if (active_) {
        LoadedTool& old = *tools_[*active_];
        // The handler is removed here and installed afresh after the next tool's Activate(), since
        // its place in the calling order depends on when it was installed.
        removeHostItemStatusHandler();
        old.entries().Deactivate();
        mainWindow_->removeContentView(old.contentView);
        // When the tool is chosen again it starts with its own menu bar.
        old.subWindowMenuBar = nullptr;
    }
    // Set before Activate(), so that a callback the tool makes from there already finds it active;
    // a sub-window bar it sets up then goes on screen at once.
    active_ = index;
    LoadedTool& tool = *tools_[index];
    mainWindow_->placeContentView(tool.contentView);
    mainWindow_->setToolbar(tool.toolbar);
    menus_->install(tool.info().mMenuBar);
    menus_->checkActiveTool(index);
    mainWindow_->markActiveTool(index);
    tool.entries().Activate();
    // Installed after the tool's command handler, so that it is called before it.
    InstallEventHandler(GetWindowEventTarget(mainWindow_->window()), hostItemStatusHandler,
                        std::size(kStatusEvents), kStatusEvents, this, &hostItemStatusHandler_);
    refreshTitle();
}

void HostApplication::removeHostItemStatusHandler() {
    if (hostItemStatusHandler_) RemoveEventHandler(hostItemStatusHandler_);
    // Cleared so that a second call, or one before any tool was active, has nothing to remove.
    hostItemStatusHandler_ = nullptr;
}

// A signature that no tool has leaves the active tool in place.
void HostApplication::changeToolBySignature(OSType signature) {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i]->signature() == signature) activate(i);
    }
}

// The tool stays owned by tools_, so the pointer is good only until endTools() clears the list.
// Null means that no tool has the signature.
LoadedTool* HostApplication::toolWithSignature(OSType signature) const {
    for (const auto& tool : tools_) {
        if (tool->signature() == signature) return tool.get();
    }
    return nullptr;
}

void HostApplication::refreshTitle() {
    if (!mainWindow_) return;
    if (!active_) {
        mainWindow_->setTitle(nullptr, false);
        return;
    }
    const LoadedTool& tool = *tools_[*active_];
    mainWindow_->setTitle(tool.info().mLabel, tool.dirty);
}

// Each indicator is worked out anew from all the tools: if two say they are charging and one
// stops, the indicator stays on. With no tools left both go off.
void HostApplication::refreshPhoneIndicators() {
    if (!mainWindow_) return;
    auto any = [this](bool LoadedTool::*flag) {
        return std::any_of(tools_.begin(), tools_.end(),
                           [flag](const auto& tool) { return (*tool).*flag; });
    };
    mainWindow_->setPhoneIndicators(any(&LoadedTool::comming), any(&LoadedTool::charging));
}

void HostApplication::setStatusText(CFStringRef text) {
    if (mainWindow_) mainWindow_->setStatusText(text);
}

void HostApplication::enableBrowseButton(bool enable) {
    // Kept beside the menu's own state because processCommand() and updateCommandStatus() both go
    // by it.
    browseEnabled_ = enable;
    if (enable) {
        EnableMenuCommand(nullptr, MainWindow::kBrowseCommand);
    } else {
        DisableMenuCommand(nullptr, MainWindow::kBrowseCommand);
    }
}

void HostApplication::toggleBrowser() {
    mainWindow_->setBrowserVisible(!mainWindow_->browserVisible());
}

// The sub-window's bar stands in for the tool's own until the tool is switched away from; a
// null bar puts the tool's own back.
SInt32 HostApplication::setupSubWindowMenuBar(QV_ToolInfo* info, Handle menuBar) {
    if (!info) return paramErr;
    LoadedTool* tool = toolWithSignature(info->mSignature);
    if (!tool) return paramErr;
    tool->subWindowMenuBar = menuBar;
    // For a tool that is not active the bar is only noted, so that it does not replace the active
    // tool's bar on screen.
    if (active_ && tools_[*active_].get() == tool) {
        menus_->install(menuBar ? menuBar : tool->info().mMenuBar);
    }
    return noErr;
}

void HostApplication::setCarrier(int set) {
    // Sets run from 0 to 3, with -1 for none; anything else, such as 7, is taken as none.
    if (set < -1 || set > 3) set = -1;
    carrier_ = set;
    QV_SpecialChars::CreateSpecialChars(set);
    handOutCarrier();
    CFStringRef name =
        CFStringCreateWithCString(nullptr, phoneCarrierName(set), kCFStringEncodingUTF8);
    // Saved by name and not by number, because savedCarrier() turns a name back into a set.
    CFPreferencesSetAppValue(kCarrierKey, name, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(name);
    if (preferences_) {
        // Pop-up items count from 1 in the order of phoneCarriers(), so the third carrier is item
        // 3. This keeps an open preferences window in step when the carrier was chosen from a
        // menu.
        SInt32 item = 1;
        for (const PhoneCarrier& carrier : phoneCarriers()) {
            if (carrier.set == set) SetControl32BitValue(preferences_->carrierPopup(), item);
            ++item;
        }
    }
}

// Callers make the new set first, so that gSpecialChars is current here. The whole window is
// redrawn because pictograms may show anywhere in it.
void HostApplication::handOutCarrier() {
    for (const auto& tool : tools_) tool->entries().ChangePhoneSetting(gSpecialChars);
    if (mainWindow_) HIViewSetNeedsDisplay(HIViewGetRoot(mainWindow_->window()), true);
}

void HostApplication::openPreferences(std::size_t page) {
    if (!preferences_) {
        preferences_ = std::make_unique<PreferencesWindow>(carrier_, labels());
        InstallEventHandler(GetWindowEventTarget(preferences_->window()), preferencesHandler,
                            std::size(kPreferencesEvents), kPreferencesEvents, this,
                            &preferencesHandler_);
        // Page i belongs to tool i. The view starts as null, and each tool can supply its own
        // before the window is first shown.
        for (std::size_t i = 0; i < tools_.size(); ++i) {
            ControlRef view = nullptr;
            tools_[i]->entries().PrefStart(preferences_->window(), &view);
            preferences_->setPageView(i, view);
        }
        ShowWindow(preferences_->window());
    }
    // A page with no tool falls back to the first: with four tools, page 4 shows page 0.
    preferences_->showPage(page < tools_.size() ? page : 0);
    SelectWindow(preferences_->window());
}

// May be called at any time. A close still waiting on the timer is cancelled first, so it cannot
// fire after the window has gone.
void HostApplication::closePreferences() {
    if (closeTimer_) RemoveEventLoopTimer(closeTimer_);
    closeTimer_ = nullptr;
    if (!preferences_) return;
    // The tools hear of the end while the window, which holds their page views, still exists.
    for (const auto& tool : tools_) tool->entries().PrefEnd();
    RemoveEventHandler(preferencesHandler_);
    preferencesHandler_ = nullptr;
    preferences_.reset();
}

void HostApplication::showHelp() {
    CFBundleRef main = CFBundleGetMainBundle();
    if (!main) return;
    std::optional<fs::path> bundle = pathOf(CFBundleCopyBundleURL(main));
    if (!bundle) return;
    // The page is named in the host's strings, so each language's pages sit in the help folder
    // beside the others and a tool's help keys keep resolving inside that one folder.
    CFStringRef name = copyHostText(CFSTR("HelpPage"), "index.html");
    char relative[PATH_MAX] = {};
    const Boolean converted =
        CFStringGetCString(name, relative, sizeof relative, kCFStringEncodingUTF8);
    CFRelease(name);
    // A name that does not fit the buffer or cannot be converted opens nothing.
    if (!converted) return;
    const std::string page = (*bundle / "Contents" / "Library" / "Help" / relative).string();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(page.data()), static_cast<CFIndex>(page.size()),
        false);
    if (!url) return;
    LSOpenCFURLRef(url, nullptr);
    CFRelease(url);
}

// Tools are asked one after another and the first refusal stops the round: if the second of four
// refuses, the last two are not asked. Nothing has been destroyed by then, but a tool activated
// for the question stays active.
bool HostApplication::quit() {
    if (ended_) return true;
    closePreferences();
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        LoadedTool& tool = *tools_[i];
        if (tool.entries().NeedActiveForClose()) activate(i);
        if (!tool.entries().Close()) {
            CFStringRef format = copyHostText(CFSTR("QuitRefused"), "%@ did not let QVHost quit");
            CFStringRef someTool = copyHostText(CFSTR("SomeTool"), "A tool");
            CFStringRef text = CFStringCreateWithFormat(
                nullptr, nullptr, format, tool.info().mLabel ? tool.info().mLabel : someTool);
            setStatusText(text);
            for (CFStringRef each : {text, someTool, format}) CFRelease(each);
            return false;
        }
    }
    endTools();
    return true;
}

void HostApplication::endTools() {
    // quit() has done this already, but the destructor comes here directly.
    closePreferences();
    if (active_) {
        LoadedTool& tool = *tools_[*active_];
        removeHostItemStatusHandler();
        tool.entries().Deactivate();
        mainWindow_->removeContentView(tool.contentView);
        active_.reset();
    }
    // The toolbar and menu bar on show may be the tool's, so they are replaced before the tools
    // are destroyed.
    mainWindow_->setToolbar(nullptr);
    menus_->install(nullptr);
    // Two loops, so that every tool has been destroyed before the first is finalized. The view and
    // toolbar references are dropped because they may not outlast Destroy().
    for (const auto& tool : tools_) {
        tool->entries().Destroy();
        tool->contentView = nullptr;
        tool->toolbar = nullptr;
    }
    for (const auto& tool : tools_) tool->finalize();
    tools_.clear();
    refreshPhoneIndicators();
    // Freed after the tools have gone, since each was handed this set.
    QV_SpecialChars::FreeSpecialChars();
    ended_ = true;
}

// Maps a command to an action; false lets the event go on to other handlers. The three ranges come
// before the switch because their sizes depend on the tools and carriers: with three tools,
// toolBase to toolBase + 2 activate tools 0 to 2.
bool HostApplication::processCommand(UInt32 command) {
    const UInt32 toolBase = MainWindow::kFirstToolCommand;
    const UInt32 pageBase = PreferencesWindow::kFirstPageCommand;
    const UInt32 carrierBase = PreferencesWindow::kCarrierCommand;
    if (command >= toolBase && command < toolBase + tools_.size()) {
        activate(command - toolBase);
        return true;
    }
    if (preferences_ && command >= pageBase && command < pageBase + tools_.size()) {
        preferences_->showPage(command - pageBase);
        return true;
    }
    // The base itself is the preferences pop-up, handled below, so menu items start one higher:
    // base + 1 is the first carrier, index 0.
    if (command > carrierBase && command <= carrierBase + phoneCarriers().size()) {
        setCarrier(phoneCarriers()[command - carrierBase - 1].set);
        return true;
    }
    switch (command) {
        case kHICommandQuit:
            // After a refusal the event loop keeps running and the host carries on.
            if (quit()) QuitApplicationEventLoop();
            return true;
        case kHICommandPreferences:
            openPreferences();
            return true;
        case PreferencesWindow::kCarrierCommand:
            if (preferences_) setCarrier(preferences_->chosenSet());
            return true;
        case MainWindow::kBrowseCommand:
            // Tested here too, as a command need not come from a menu item that has been disabled.
            if (browseEnabled_) toggleBrowser();
            return true;
        case MainWindow::kToolbarCommand:
            mainWindow_->toggleToolbar();
            return true;
        case MainWindow::kCustomizeToolbarCommand:
            mainWindow_->customizeToolbar();
            return true;
        case HostMenus::kHelpCommand:
            showHelp();
            return true;
        default:
            return false;
    }
}

bool HostApplication::updateCommandStatus(const HICommand& command) {
    // Without a menu there is no item to rename.
    if (!command.menu.menuRef) return false;
    CFStringRef text = nullptr;
    if (command.commandID == MainWindow::kBrowseCommand) {
        text = mainWindow_->browserVisible()
                   ? copyHostText(CFSTR("LabelHideBrowser"), "Hide Browser")
                   : copyHostText(CFSTR("LabelShowBrowser"), "Show Browser");
    } else if (command.commandID == MainWindow::kToolbarCommand) {
        text = IsWindowToolbarVisible(mainWindow_->window())
                   ? copyHostText(CFSTR("LabelHideToolbar"), "Hide Toolbar")
                   : copyHostText(CFSTR("LabelShowToolbar"), "Show Toolbar");
    } else {
        return false;
    }
    SetMenuItemTextWithCFString(command.menu.menuRef, command.menu.menuItemIndex, text);
    CFRelease(text);
    // The toolbar item only gets its text; enabling follows browseEnabled_ and is for the browse
    // item alone.
    if (command.commandID == MainWindow::kToolbarCommand) return true;
    if (browseEnabled_) {
        EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
    } else {
        DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
    }
    return true;
}

OSStatus HostApplication::commandHandler(EventHandlerCallRef, EventRef event, void* self) {
    auto* host = static_cast<HostApplication*>(self);
    const HICommand command = commandOf(event);
    const bool handled = GetEventKind(event) == kEventCommandProcess
                             ? host->processCommand(command.commandID)
                             : host->updateCommandStatus(command);
    return handled ? noErr : eventNotHandledErr;
}

// A tool's base names the browse item after a browser drawer of its own, and a tool's nib
// names the toolbar item once; the items show and hide the host's browser and toolbar, so the
// host's text is set after the tool's handlers have run.
OSStatus HostApplication::hostItemStatusHandler(EventHandlerCallRef callRef, EventRef event,
                                                void* self) {
    const HICommand command = commandOf(event);
    // Other commands go down the handler chain in the usual way, without being sent on from here.
    if (command.commandID != MainWindow::kBrowseCommand &&
        command.commandID != MainWindow::kToolbarCommand) {
        return eventNotHandledErr;
    }
    CallNextEventHandler(callRef, event);
    return static_cast<HostApplication*>(self)->updateCommandStatus(command) ? noErr
                                                                             : eventNotHandledErr;
}

// Closing the main window quits; the tools hear when the window becomes active and stops.
OSStatus HostApplication::mainWindowHandler(EventHandlerCallRef, EventRef event, void* self) {
    auto* host = static_cast<HostApplication*>(self);
    switch (GetEventKind(event)) {
        case kEventWindowClose:
            if (host->quit()) QuitApplicationEventLoop();
            // Reported as handled even when a tool refused, so that the standard handler does not
            // close the window.
            return noErr;
        case kEventWindowActivated:
            if (host->active_) host->tools_[*host->active_]->entries().WindowActivate();
            break;
        case kEventWindowDeactivated:
            if (host->active_) host->tools_[*host->active_]->entries().WindowDeactivate();
            break;
    }
    // The tool has only been told; the window's other handlers still need the activation event.
    return eventNotHandledErr;
}

// The window goes once its close event is over, not while the event is still reaching it.
OSStatus HostApplication::preferencesHandler(EventHandlerCallRef, EventRef, void* self) {
    auto* host = static_cast<HostApplication*>(self);
    HideWindow(host->preferences_->window());
    // A second close event before the timer fires must not install another timer over the first.
    if (!host->closeTimer_) {
        // An interval of 0 makes the timer fire once, when control is back in the event loop.
        InstallEventLoopTimer(GetMainEventLoop(), 0, 0, closeLater, host, &host->closeTimer_);
    }
    return noErr;
}

void HostApplication::closeLater(EventLoopTimerRef timer, void* self) {
    auto* host = static_cast<HostApplication*>(self);
    RemoveEventLoopTimer(timer);
    // Cleared before closePreferences(), which would otherwise remove the same timer again.
    host->closeTimer_ = nullptr;
    host->closePreferences();
}
