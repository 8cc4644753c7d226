#pragma once
// The binary interface between the host application and a tool bundle: the plug-in type a
// tool's factory serves, the tool interface its instances answer, and that interface's table
// of 24 entries. The host calls the entries by their place in the table; the tool bundle fills
// the table. Both sides compile against this one description of it.

#include <cstddef>

#include "Platform/CoreFoundation/CFPlugInCOM.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Files/Files.h"
#include "QV_Lib/Tool/QV_ToolCallback.h"
#include "QV_Lib/Tool/QV_ToolInfo.h"

class QV_SpecialChars;

// The plug-in type of tools, CE60F02E-BAC1-11D8-BE75-000393107EE6.
inline CFUUIDRef QV_ToolPluginTypeID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0xCE, 0x60, 0xF0, 0x2E, 0xBA, 0xC1, 0x11, 0xD8,
                                          0xBE, 0x75, 0x00, 0x03, 0x93, 0x10, 0x7E, 0xE6);
}

// The tool interface, 0B08C566-BAC2-11D8-A8A3-000393107EE6.
inline CFUUIDRef QV_ToolInterfaceID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0x0B, 0x08, 0xC5, 0x66, 0xBA, 0xC2, 0x11, 0xD8,
                                          0xA8, 0xA3, 0x00, 0x03, 0x93, 0x10, 0x7E, 0xE6);
}

// The table an instance's first word points at. The IUnknown entries take the instance; the
// tool entries act on the bundle's single tool object and take no instance. A Boolean answer
// is one byte.
struct QV_ToolInterface {
    IUnknownVTbl unknown;
    OSStatus (*Initialize)(CFBundleRef bundle);
    void (*Finalize)();
    QV_ToolInfo* (*GetToolInfo)();
    OSStatus (*Create)(QV_ToolCallback* callbacks, WindowRef mainWindow);
    Boolean (*NeedActiveForClose)();
    Boolean (*Close)();
    void (*Destroy)();
    OSStatus (*Activate)();
    void (*Deactivate)();
    OSStatus (*WindowActivate)();
    void (*WindowDeactivate)();
    SInt32 (*ChangePhoneSetting)(QV_SpecialChars* chars);
    Boolean (*CanOpenFile)(const FSSpec* file, bool* outFlag);
    Boolean (*ReqOpenFile)(const FSSpec* file);
    OSStatus (*PrefStart)(WindowRef prefWindow, ControlRef* outView);
    void (*PrefEnd)();
    Boolean (*CanSync)();
    Boolean (*Synchronize)();
    Boolean (*ActOnRequest)(int request, void* data);
    Boolean (*DataOnRequest)(int request, const void* in, const void** out);
};

// The host's order: 24 pointer-sized entries, the reserved word first.
static_assert(offsetof(QV_ToolInterface, Initialize) == 4 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, Create) == 7 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, Activate) == 11 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, WindowActivate) == 13 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, ChangePhoneSetting) == 15 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, PrefStart) == 18 * sizeof(void*));
static_assert(offsetof(QV_ToolInterface, DataOnRequest) == 23 * sizeof(void*));
static_assert(sizeof(QV_ToolInterface) == 24 * sizeof(void*));

// Every instance starts with the pointer to its table.
inline const QV_ToolInterface* QV_ToolInterfaceOf(void* instance) {
    return *static_cast<const QV_ToolInterface* const*>(instance);
}
