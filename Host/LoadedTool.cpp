/*
 * Takes a bundle folder through plug-in, factory instance, tool interface, full table, Initialize
 * and GetToolInfo, in that order. Each refusal sets a reason and gives back what the earlier
 * stages took. A tool that passes becomes an object owning the plug-in and one interface
 * reference, and its destructor undoes them in reverse.
 */
#include "Host/LoadedTool.h"

#include <utility>

namespace {

CFPlugInRef createPlugIn(const std::filesystem::path& folder) {
    const std::string& path = folder.native();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()),
        true);
    if (!url) return nullptr;
    CFPlugInRef plugIn = CFPlugInCreate(nullptr, url);
    CFRelease(url);
    return plugIn;
}

// The instance of the first of the bundle's factories that makes one of the tool type.
void* createToolInstance(CFPlugInRef plugIn) {
    CFArrayRef factories =
        CFPlugInFindFactoriesForPlugInTypeInPlugIn(QV_ToolPluginTypeID(), plugIn);
    void* instance = nullptr;
    // Also covers a null array, and stops at the first instance so that no second one is made and
    // left unreleased.
    for (CFIndex i = 0; factories && !instance && i < CFArrayGetCount(factories); ++i) {
        auto factory = static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(factories, i));
        instance = CFPlugInInstanceCreate(nullptr, factory, QV_ToolPluginTypeID());
    }
    if (factories) CFRelease(factories);
    return instance;
}

// A table with a hole would crash the host at the first call through it.
bool complete(const QV_ToolInterface& t) {
    return t.unknown.QueryInterface && t.unknown.AddRef && t.unknown.Release && t.Initialize &&
           t.Finalize && t.GetToolInfo && t.Create && t.NeedActiveForClose && t.Close &&
           t.Destroy && t.Activate && t.Deactivate && t.WindowActivate && t.WindowDeactivate &&
           t.ChangePhoneSetting && t.CanOpenFile && t.ReqOpenFile && t.PrefStart && t.PrefEnd &&
           t.CanSync && t.Synchronize && t.ActOnRequest && t.DataOnRequest;
}

}  // namespace

std::unique_ptr<LoadedTool> LoadedTool::load(const std::filesystem::path& folder,
                                             std::string& reason) {
    CFPlugInRef plugIn = createPlugIn(folder);
    if (!plugIn) {
        reason = "it is no loadable plug-in bundle";
        return nullptr;
    }
    void* unknown = createToolInstance(plugIn);
    if (!unknown) {
        reason = "none of its factories makes a tool";
        CFRelease(plugIn);
        return nullptr;
    }
    // An instance points to a pointer to its function table, the COM layout, so one step through
    // it reaches the entries.
    const IUnknownVTbl& base = *static_cast<IUnknownVTbl* const*>(unknown)[0];
    void* instance = nullptr;
    const bool answered =
        base.QueryInterface &&
        base.QueryInterface(unknown, CFUUIDGetUUIDBytes(QV_ToolInterfaceID()), &instance) == S_OK &&
        instance;
    // QueryInterface gives out a reference of its own, so the factory's is released whether or not
    // the tool interface was answered.
    if (base.Release) base.Release(unknown);
    if (!answered) {
        reason = "its instance answers no tool interface";
        CFRelease(plugIn);
        return nullptr;
    }
    const QV_ToolInterface* entries = QV_ToolInterfaceOf(instance);
    if (!complete(*entries)) {
        reason = "its tool interface leaves entries empty";
        // Release may itself be one of the empty entries, so it is tested before the call.
        if (entries->unknown.Release) entries->unknown.Release(instance);
        CFRelease(plugIn);
        return nullptr;
    }
    const OSStatus status = entries->Initialize(CFPlugInGetBundle(plugIn));
    // The record is asked for only after Initialize succeeds; either failure ends in the same
    // clean-up below.
    QV_ToolInfo* info = status == noErr ? entries->GetToolInfo() : nullptr;
    if (!info) {
        reason = status != noErr ? "its tool fails to initialize (" + std::to_string(status) + ")"
                                 : "its tool gives no information record";
        entries->Finalize();
        entries->unknown.Release(instance);
        CFRelease(plugIn);
        return nullptr;
    }
    return std::unique_ptr<LoadedTool>(new LoadedTool(folder, plugIn, instance, entries, info));
}

LoadedTool::LoadedTool(std::filesystem::path folder, CFPlugInRef plugIn, void* instance,
                       const QV_ToolInterface* entries, QV_ToolInfo* info)
    : folder_(std::move(folder)),
      plugIn_(plugIn),
      instance_(instance),
      entries_(entries),
      info_(info) {}

void LoadedTool::finalize() {
    if (finalized_) return;
    // Set before the call, so that the destructor does not finalize a second time after an
    // explicit finalize().
    finalized_ = true;
    entries_->Finalize();
}

LoadedTool::~LoadedTool() {
    finalize();
    entries_->unknown.Release(instance_);
    // The plug-in goes last, because Finalize and Release are functions in the bundle's code.
    CFRelease(plugIn_);
}
