#pragma once
// The host application's table of callback functions, handed to the tool in Create. Every
// function takes the host's context word first; Boolean arguments travel as 32-bit words
// holding 0 or 1, and a Boolean answer is the low byte of a 32-bit word.

#include <cstddef>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Files/Files.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Tool/QV_ToolInfo.h"

// A slot of the table that no code of the tool calls.
typedef void (*QV_UnusedHostProc)();

struct QV_ToolCallback {
    void* mContext;
    QV_UnusedHostProc mUnused1;
    // A null text clears the status text.
    void (*mSetStatusText)(void* context, CFStringRef text);
    void (*mEnableBrowseButton)(void* context, UInt32 enable);
    // The host's busy indicator.
    void (*mSetChasingArrowVisible)(void* context, UInt32 visible);
    void (*mSetDirtyFlag)(void* context, OSType tool, UInt32 flag);
    void (*mSetCommingFlag)(void* context, OSType tool, UInt32 flag);
    void (*mSetChargingFlag)(void* context, OSType tool, UInt32 flag);
    QV_UnusedHostProc mUnused8;
    QV_UnusedHostProc mUnused9;
    QV_UnusedHostProc mUnused10;
    // 0 when no tool can.
    UInt32 (*mCanAnyToolOpenFile)(void* context, const FSSpec* file);
    UInt32 (*mCanThisToolOpenFile)(void* context, const FSSpec* file, const QV_ToolInfo* tool);
    UInt32 (*mGetToolCount)(void* context);
    const QV_ToolInfo* (*mGetToolInfoWithIndex)(void* context, UInt32 index);
    const QV_ToolInfo* (*mGetToolInfoBySignature)(void* context, OSType signature);
    void (*mChangeToolBySignature)(void* context, OSType signature);
    // The calling tool's own record comes before its menu bar.
    SInt32 (*mSetupSubWinMenuBar)(void* context, QV_ToolInfo* tool, Handle menuBar);
    void (*mSetOuterPhoneSettingMenu)(void* context, MenuRef menu);
    void (*mResetOuterPhoneSettingMenu)(void* context, MenuRef menu);
    void (*mDispPrefDialog)(void* context, UInt32 selector);
    SInt32 (*mPrevNextOperation)(void* context, UInt32, int, UInt32, void*);
    // A pointer-sized value whose meaning is the host's.
    void* (*mGetExternalProperty)(void* context);
};

// The host's order of slots, each the size of a pointer.
static_assert(offsetof(QV_ToolCallback, mContext) == 0 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mUnused1) == 1 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetStatusText) == 2 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mEnableBrowseButton) == 3 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetChasingArrowVisible) == 4 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetDirtyFlag) == 5 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetCommingFlag) == 6 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetChargingFlag) == 7 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mUnused8) == 8 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mUnused10) == 10 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mCanAnyToolOpenFile) == 11 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mCanThisToolOpenFile) == 12 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mGetToolCount) == 13 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mGetToolInfoWithIndex) == 14 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mGetToolInfoBySignature) == 15 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mChangeToolBySignature) == 16 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetupSubWinMenuBar) == 17 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mSetOuterPhoneSettingMenu) == 18 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mResetOuterPhoneSettingMenu) == 19 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mDispPrefDialog) == 20 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mPrevNextOperation) == 21 * sizeof(void*));
static_assert(offsetof(QV_ToolCallback, mGetExternalProperty) == 22 * sizeof(void*));
static_assert(sizeof(QV_ToolCallback) == 23 * sizeof(void*));
