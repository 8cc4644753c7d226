#pragma once
// One tool bundle the host has loaded: its plug-in, the tool interface its factory's instance
// answers, and what the host keeps about the tool beside the tool's own information record.

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "QV_Lib/Tool/QV_ToolInterface.h"

class LoadedTool {
public:
    // The bundle's tool, initialized, or null with the reason in `reason`: a bundle that is no
    // plug-in, serves no tool, answers no tool interface, fills the table only in part, or
    // whose tool fails to initialize or gives no information record is refused.
    static std::unique_ptr<LoadedTool> load(const std::filesystem::path& folder,
                                            std::string& reason);
    // Releases the interface; the tool must be finalized by then.
    ~LoadedTool();
    LoadedTool(const LoadedTool&) = delete;
    LoadedTool& operator=(const LoadedTool&) = delete;

    const QV_ToolInterface& entries() const { return *entries_; }
    const QV_ToolInfo& info() const { return *info_; }
    QV_ToolInfo* infoRecord() const { return info_; }
    OSType signature() const { return info_->mSignature; }
    const std::filesystem::path& folder() const { return folder_; }

    // Finalize, once; the record is not read after it.
    void finalize();

    // What the tool told the host through its callbacks.
    bool dirty = false;
    bool comming = false;
    bool charging = false;
    // What the tool made for the main window, found after Create.
    HIViewRef contentView = nullptr;
    HIToolbarRef toolbar = nullptr;
    // A sub-window's menu bar the tool asked for in place of its own, or null.
    Handle subWindowMenuBar = nullptr;

private:
    LoadedTool(std::filesystem::path folder, CFPlugInRef plugIn, void* instance,
               const QV_ToolInterface* entries, QV_ToolInfo* info);

    std::filesystem::path folder_;
    CFPlugInRef plugIn_;
    void* instance_;
    const QV_ToolInterface* entries_;
    QV_ToolInfo* info_;
    bool finalized_ = false;
};
