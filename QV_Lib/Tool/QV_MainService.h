#pragma once
// The tool's way to the host application: each service is one call through one slot of the
// host's callback table, with the host's context word first. Before the tool's Create (and
// for a table without the slot) every service does nothing and answers a fixed value.
// Main thread only.

#include "QV_Lib/Tool/QV_Bundle.h"
#include "QV_Lib/Tool/QV_ToolCallback.h"
#include "QV_Lib/Tool/QV_ToolInfo.h"

class QV_MainService {
public:
    QV_MainService() = delete;

    // Called by the tool's Create. Nothing is copied or owned: the facade points into the
    // tool object and the host until the process ends.
    static void Initialize(QV_Bundle& bundle, QV_ToolInfo* info, QV_ToolCallback* callbacks);

    // A null text clears the host's status text.
    static void SetStatusText(CFStringRef text);
    static void EnableBrowseButton(Boolean enable);
    static void SetChasingArrowVisible(Boolean visible);
    // The per-tool flags name the calling tool by the signature of its information record;
    // without a record they do nothing.
    static void SetDirtyFlag(Boolean flag);
    static void SetCommingFlag(Boolean flag);
    static void SetChargingFlag(Boolean flag);
    // 0 without a host.
    static UInt32 CanAnyToolOpenFile(const FSSpec* file);
    static Boolean CanThisToolOpenFile(const FSSpec* file, const QV_ToolInfo* tool);
    static UInt32 GetToolCount();
    // Other tools' records, which the host owns; null without a host.
    static const QV_ToolInfo* GetToolInfoWithIndex(UInt32 index);
    static const QV_ToolInfo* GetToolInfoBySignature(OSType signature);
    static void ChangeToolBySignature(OSType signature);
    // The host's result; 0 without a host or an information record.
    static OSStatus SetupSubWinMenuBar(Handle menuBar);
    static void SetOuterPhoneSettingMenu(MenuRef menu);
    static void ResetOuterPhoneSettingMenu(MenuRef menu);
    static void DispPrefDialog(UInt32 selector);
    // The host's result; -1 without a host.
    static int PrevNextOperation(UInt32, int, UInt32, void*);
    static void* GetExternalProperty();

    // The tool bundle's and the host application's "CFBundleShortVersionString", not
    // retained; null when absent or before Initialize.
    static CFStringRef GetShortVersionString();
    static CFStringRef GetMainShortVersionString();

    static QV_Bundle* mBundle;
    static CFBundleRef mToolBundle;
    static QV_ToolInfo* mToolInfo;
    static QV_ToolCallback* mToolCallback;
};
