#pragma once
// The host application: the tools it loaded, driven through the tool interface in order, the
// callback table it hands them, and its main window, menu bar and preferences window.
//
// Start: each bundle of the tool folders is loaded and initialized (a damaged one is refused
// with a message and the rest go on), the tools are put in order of their sequence numbers
// (then their folders' names), each is created with the callback table and the main window
// and given the current carrier's pictogram set, and the first is activated. Quitting asks
// each tool whether it needs to be active to close and then whether it closes; a refusal
// ends the quit with every tool still there. Otherwise every tool is deactivated, destroyed,
// finalized and released, in that order.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host/HostMenus.h"
#include "Host/LoadedTool.h"
#include "Host/MainWindow.h"
#include "Host/PreferencesWindow.h"
#include "Platform/Files/Resources.h"
#include "QV_Lib/Tool/QV_ToolCallback.h"

class HostApplication {
public:
    // Bundles are looked for in these folders, in this order.
    explicit HostApplication(std::vector<std::filesystem::path> toolFolders);
    // Ends the tools if quitting has not.
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    // The bundle's PlugIns folder, then the user's tools folder (Library/Quenvar/PlugIns in
    // the home folder).
    static std::vector<std::filesystem::path> standardToolFolders();

    void start();
    // True when every tool let the host close and the tools are gone.
    bool quit();
    bool ended() const { return ended_; }

    // The tools in browser order.
    const std::vector<std::unique_ptr<LoadedTool>>& tools() const { return tools_; }
    // One line per bundle refused, naming it and the reason.
    const std::vector<std::string>& refusals() const { return refusals_; }
    std::optional<std::size_t> activeIndex() const { return active_; }
    void activate(std::size_t index);

    MainWindow& mainWindow() { return *mainWindow_; }
    HostMenus& menus() { return *menus_; }
    void toggleBrowser();

    // The current pictogram set, -1 for none; choosing one hands it to every tool and keeps
    // it in the host's preferences.
    int carrier() const { return carrier_; }
    void setCarrier(int set);

    void openPreferences(std::size_t page = 0);
    void closePreferences();
    PreferencesWindow* preferences() { return preferences_.get(); }

    // The services behind the callback table.
    QV_ToolCallback* callbacks() { return &callbacks_; }
    void setStatusText(CFStringRef text);
    void enableBrowseButton(bool enable);
    bool browseButtonEnabled() const { return browseEnabled_; }
    LoadedTool* toolWithSignature(OSType signature) const;
    void changeToolBySignature(OSType signature);
    SInt32 setupSubWindowMenuBar(QV_ToolInfo* tool, Handle menuBar);
    void refreshTitle();
    // There is one phone: its indicators show while any tool says it is communicating with it
    // or that it is charging.
    void refreshPhoneIndicators();
    void showHelp();

private:
    void loadTools(const std::vector<std::filesystem::path>& folders);
    void createTools();
    void openGlyphSheets();
    void installHandlers();
    void removeHostItemStatusHandler();
    void handOutCarrier();
    void endTools();
    bool processCommand(UInt32 command);
    bool updateCommandStatus(const HICommand& command);
    static OSStatus commandHandler(EventHandlerCallRef, EventRef event, void* self);
    static OSStatus mainWindowHandler(EventHandlerCallRef, EventRef event, void* self);
    static OSStatus hostItemStatusHandler(EventHandlerCallRef callRef, EventRef event, void* self);
    static OSStatus preferencesHandler(EventHandlerCallRef, EventRef event, void* self);
    static void closeLater(EventLoopTimerRef timer, void* self);
    std::vector<CFStringRef> labels() const;

    std::vector<std::filesystem::path> toolFolders_;
    std::vector<std::unique_ptr<LoadedTool>> tools_;
    std::vector<std::string> refusals_;
    std::optional<std::size_t> active_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<HostMenus> menus_;
    std::unique_ptr<PreferencesWindow> preferences_;
    EventHandlerRef preferencesHandler_ = nullptr;
    EventLoopTimerRef closeTimer_ = nullptr;
    QV_ToolCallback callbacks_{};
    EventHandlerRef commandHandler_ = nullptr;
    EventHandlerRef mainWindowHandler_ = nullptr;
    EventHandlerRef hostItemStatusHandler_ = nullptr;
    ResFileRefNum glyphSheets_ = -1;
    int carrier_ = 0;
    bool browseEnabled_ = true;
    bool started_ = false;
    bool ended_ = false;
};
