#pragma once
// The bundle's entry: the factory the platform's plug-in mechanism calls by its plain name, the
// instances it makes, and the entries of the tool interface. The tool entries act on the one
// tool object in gToolBase and answer fixed values while there is none.

#include <cstddef>

#include "QV_Lib/Tool/QV_ToolInterface.h"

class QV_ToolBase;

// This bundle's factory, 8225DA31-E0DC-4DF6-8835-2321BFEED638.
inline CFUUIDRef QV_ToolPluginFactoryID() {
    return CFUUIDGetConstantUUIDWithBytes(nullptr, 0x82, 0x25, 0xDA, 0x31, 0xE0, 0xDC, 0x4D, 0xF6,
                                          0x88, 0x35, 0x23, 0x21, 0xBF, 0xEE, 0xD6, 0x38);
}

// The instance the factory hands out. The platform's plug-in calls read the first word as the
// table; the record is malloc'd and freed by the last Release.
struct QV_ToolPluginInstance {
    const QV_ToolInterface* mTable;
    // Retained: the instance accounting names the factory by it.
    CFUUIDRef mFactoryID;
    SInt32 mRefCount;
};

// The host's three words, each reference the size of a pointer.
static_assert(offsetof(QV_ToolPluginInstance, mTable) == 0);
static_assert(offsetof(QV_ToolPluginInstance, mFactoryID) == sizeof(void*));
static_assert(offsetof(QV_ToolPluginInstance, mRefCount) == 2 * sizeof(void*));
static_assert(sizeof(QV_ToolPluginInstance) == 3 * sizeof(void*));

// The tool object, shared by every instance: made by the first Initialize, deleted by Finalize.
extern QV_ToolBase* gToolBase;

// Exported under these plain names; the host reaches them through the table.
extern "C" {

// Null for any type other than QV_ToolPluginTypeID(); the allocator is not used.
QV_ToolPluginInstance* QV_ToolPluginFactory(CFAllocatorRef allocator, CFUUIDRef typeID);

HRESULT QV_ToolPluginQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv);
ULONG QV_ToolPluginAddRef(void* thisPointer);
ULONG QV_ToolPluginRelease(void* thisPointer);

OSStatus QV_ToolPluginInitialize(CFBundleRef bundle);
void QV_ToolPluginFinalize();
QV_ToolInfo* QV_ToolPluginGetToolInfo();
OSStatus QV_ToolPluginCreate(QV_ToolCallback* callbacks, WindowRef mainWindow);
Boolean QV_ToolPluginNeedActiveForClose();
Boolean QV_ToolPluginClose();
void QV_ToolPluginDestroy();
OSStatus QV_ToolPluginActivate();
void QV_ToolPluginDeactivate();
OSStatus QV_ToolPluginWindowActivate();
void QV_ToolPluginWindowDeactivate();
SInt32 QV_ToolPluginChangePhoneSetting(QV_SpecialChars* chars);
Boolean QV_ToolPluginCanOpenFile(const FSSpec* file, bool* outFlag);
Boolean QV_ToolPluginReqOpenFile(const FSSpec* file);
OSStatus QV_ToolPluginPrefStart(WindowRef prefWindow, ControlRef* outView);
void QV_ToolPluginPrefEnd();
Boolean QV_ToolPluginCanSync();
Boolean QV_ToolPluginSynchronize();
Boolean QV_ToolPluginActOnRequest(int request, void* data);
Boolean QV_ToolPluginDataOnRequest(int request, const void* in, const void** out);

}  // extern "C"
