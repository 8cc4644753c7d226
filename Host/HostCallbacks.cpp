/*
 * Fills the table of C functions through which tools call back into the host. Each tool gets the
 * same table, whose context is the HostApplication; the functions that need the host cast it back
 * and forward the call. Where a call concerns a particular tool, the tool is found by its
 * signature, and an unknown signature changes nothing or gives an empty result.
 */
#include "Host/HostCallbacks.h"

#include "Host/HostApplication.h"
#include "Host/PhoneCarriers.h"

namespace {

// The context must be the pointer that makeHostCallbacks() stored, as the cast checks nothing.
HostApplication& hostOf(void* context) { return *static_cast<HostApplication*>(context); }

void setStatusText(void* context, CFStringRef text) { hostOf(context).setStatusText(text); }

void enableBrowseButton(void* context, UInt32 enable) {
    hostOf(context).enableBrowseButton(enable != 0);
}

void setChasingArrowVisible(void* context, UInt32 visible) {
    hostOf(context).mainWindow().chasingArrows().setVisible(visible != 0);
}

void setDirtyFlag(void* context, OSType tool, UInt32 flag) {
    HostApplication& host = hostOf(context);
    if (LoadedTool* loaded = host.toolWithSignature(tool)) {
        loaded->dirty = flag != 0;
        // The title shows the active tool's flag; that of another tool is kept and appears when
        // activate() refreshes the title.
        host.refreshTitle();
    }
}

void setCommingFlag(void* context, OSType tool, UInt32 flag) {
    HostApplication& host = hostOf(context);
    if (LoadedTool* loaded = host.toolWithSignature(tool)) {
        loaded->comming = flag != 0;
        // The indicator reflects all the tools, so clearing this flag leaves it on while another
        // tool's is set.
        host.refreshPhoneIndicators();
    }
}

void setChargingFlag(void* context, OSType tool, UInt32 flag) {
    HostApplication& host = hostOf(context);
    if (LoadedTool* loaded = host.toolWithSignature(tool)) {
        loaded->charging = flag != 0;
        host.refreshPhoneIndicators();
    }
}

// How many tools can open the file.
UInt32 canAnyToolOpenFile(void* context, const FSSpec* file) {
    UInt32 count = 0;
    // The tool that asks is counted as well if it can open the file.
    for (const auto& tool : hostOf(context).tools()) {
        bool flag = false;
        if (tool->entries().CanOpenFile(file, &flag)) ++count;
    }
    return count;
}

UInt32 canThisToolOpenFile(void* context, const FSSpec* file, const QV_ToolInfo* info) {
    // Null info or a tool that is not loaded counts as unable to open the file.
    if (!info) return 0;
    LoadedTool* tool = hostOf(context).toolWithSignature(info->mSignature);
    bool flag = false;
    return tool && tool->entries().CanOpenFile(file, &flag) ? 1 : 0;
}

UInt32 getToolCount(void* context) { return static_cast<UInt32>(hostOf(context).tools().size()); }

// Indices run from 0 to getToolCount() - 1, and a larger one gives null. The info stays the loaded
// tool's, so it must not be used once the host has released that tool.
const QV_ToolInfo* getToolInfoWithIndex(void* context, UInt32 index) {
    const auto& tools = hostOf(context).tools();
    return index < tools.size() ? &tools[index]->info() : nullptr;
}

const QV_ToolInfo* getToolInfoBySignature(void* context, OSType signature) {
    LoadedTool* tool = hostOf(context).toolWithSignature(signature);
    return tool ? &tool->info() : nullptr;
}

void changeToolBySignature(void* context, OSType signature) {
    hostOf(context).changeToolBySignature(signature);
}

SInt32 setupSubWinMenuBar(void* context, QV_ToolInfo* tool, Handle menuBar) {
    return hostOf(context).setupSubWindowMenuBar(tool, menuBar);
}

// The carriers become items of the tool's menu, each choosing its carrier as the preferences
// do; removing takes them out again.
void setOuterPhoneSettingMenu(void*, MenuRef menu) {
    if (!menu) return;
    std::span<const PhoneCarrier> carriers = phoneCarriers();
    // The carrier at index 2 gets kCarrierCommand + 3, and processCommand() takes the 3 back off
    // to 2. The offset of one keeps the first carrier apart from the pop-up's own command.
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        CFStringRef name = copyPhoneCarrierTitle(carriers[i]);
        AppendMenuItemTextWithCFString(
            menu, name, 0, PreferencesWindow::kCarrierCommand + 1 + static_cast<MenuCommand>(i),
            nullptr);
        CFRelease(name);
    }
}

void resetOuterPhoneSettingMenu(void*, MenuRef menu) {
    if (!menu) return;
    // Runs from the last item to the first, because deleting an item moves those after it up by
    // one and a forward loop would skip the next.
    for (MenuItemIndex item = CountMenuItems(menu); item >= 1; --item) {
        MenuCommand command = 0;
        GetMenuItemCommandID(menu, item, &command);
        // The same range that was given out when the items were added, so the tool's own items
        // stay in the menu.
        if (command > PreferencesWindow::kCarrierCommand &&
            command <= PreferencesWindow::kCarrierCommand + phoneCarriers().size()) {
            DeleteMenuItem(menu, item);
        }
    }
}

// The selector is used as a page index, which openPreferences() turns into 0 when there is no such
// page.
void dispPrefDialog(void* context, UInt32 selector) { hostOf(context).openPreferences(selector); }

// The host has no previous/next operation of its own.
SInt32 prevNextOperation(void*, UInt32, int, UInt32, void*) { return -1; }

void* getExternalProperty(void*) { return nullptr; }

}  // namespace

// The table holds a plain pointer to the host, so the host must outlive every use of it. Slots the
// host does not serve are null.
QV_ToolCallback makeHostCallbacks(HostApplication& host) {
    return QV_ToolCallback{
        .mContext = &host,
        .mUnused1 = nullptr,
        .mSetStatusText = setStatusText,
        .mEnableBrowseButton = enableBrowseButton,
        .mSetChasingArrowVisible = setChasingArrowVisible,
        .mSetDirtyFlag = setDirtyFlag,
        .mSetCommingFlag = setCommingFlag,
        .mSetChargingFlag = setChargingFlag,
        .mUnused8 = nullptr,
        .mUnused9 = nullptr,
        .mUnused10 = nullptr,
        .mCanAnyToolOpenFile = canAnyToolOpenFile,
        .mCanThisToolOpenFile = canThisToolOpenFile,
        .mGetToolCount = getToolCount,
        .mGetToolInfoWithIndex = getToolInfoWithIndex,
        .mGetToolInfoBySignature = getToolInfoBySignature,
        .mChangeToolBySignature = changeToolBySignature,
        .mSetupSubWinMenuBar = setupSubWinMenuBar,
        .mSetOuterPhoneSettingMenu = setOuterPhoneSettingMenu,
        .mResetOuterPhoneSettingMenu = resetOuterPhoneSettingMenu,
        .mDispPrefDialog = dispPrefDialog,
        .mPrevNextOperation = prevNextOperation,
        .mGetExternalProperty = getExternalProperty,
    };
}
