// The factory, the instances' IUnknown entries and the tool entries, which forward to the one
// tool object.

#include "Memo/QV_ToolPlugin.h"

#include <cstdlib>
#include <new>

#include "Memo/QV_Memo.h"

QV_ToolBase* gToolBase = nullptr;

namespace {

// The answer of the entries that need a created tool while there is no tool object.
constexpr OSStatus kNoToolErr = -900;

constexpr QV_ToolInterface kToolInterfaceFtbl = {
    .unknown = {._reserved = nullptr,
                .QueryInterface = QV_ToolPluginQueryInterface,
                .AddRef = QV_ToolPluginAddRef,
                .Release = QV_ToolPluginRelease},
    .Initialize = QV_ToolPluginInitialize,
    .Finalize = QV_ToolPluginFinalize,
    .GetToolInfo = QV_ToolPluginGetToolInfo,
    .Create = QV_ToolPluginCreate,
    .NeedActiveForClose = QV_ToolPluginNeedActiveForClose,
    .Close = QV_ToolPluginClose,
    .Destroy = QV_ToolPluginDestroy,
    .Activate = QV_ToolPluginActivate,
    .Deactivate = QV_ToolPluginDeactivate,
    .WindowActivate = QV_ToolPluginWindowActivate,
    .WindowDeactivate = QV_ToolPluginWindowDeactivate,
    .ChangePhoneSetting = QV_ToolPluginChangePhoneSetting,
    .CanOpenFile = QV_ToolPluginCanOpenFile,
    .ReqOpenFile = QV_ToolPluginReqOpenFile,
    .PrefStart = QV_ToolPluginPrefStart,
    .PrefEnd = QV_ToolPluginPrefEnd,
    .CanSync = QV_ToolPluginCanSync,
    .Synchronize = QV_ToolPluginSynchronize,
    .ActOnRequest = QV_ToolPluginActOnRequest,
    .DataOnRequest = QV_ToolPluginDataOnRequest,
};

QV_ToolPluginInstance* instanceOf(void* thisPointer) {
    return static_cast<QV_ToolPluginInstance*>(thisPointer);
}

}  // namespace

QV_ToolPluginInstance* QV_ToolPluginFactory(CFAllocatorRef, CFUUIDRef typeID) {
    if (!CFEqual(typeID, QV_ToolPluginTypeID())) return nullptr;
    CFUUIDRef factoryID = QV_ToolPluginFactoryID();
    auto* instance =
        static_cast<QV_ToolPluginInstance*>(std::malloc(sizeof(QV_ToolPluginInstance)));
    if (!instance) return nullptr;
    instance->mTable = &kToolInterfaceFtbl;
    instance->mFactoryID = static_cast<CFUUIDRef>(CFRetain(factoryID));
    CFPlugInAddInstanceForFactory(factoryID);
    instance->mRefCount = 1;
    return instance;
}

HRESULT QV_ToolPluginQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
    CFUUIDRef asked = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, iid);
    if (CFEqual(asked, QV_ToolInterfaceID()) || CFEqual(asked, IUnknownUUID)) {
        instanceOf(thisPointer)->mTable->unknown.AddRef(thisPointer);
        *ppv = thisPointer;
        CFRelease(asked);
        return S_OK;
    }
    *ppv = nullptr;
    CFRelease(asked);
    return E_NOINTERFACE;
}

ULONG QV_ToolPluginAddRef(void* thisPointer) {
    return static_cast<ULONG>(++instanceOf(thisPointer)->mRefCount);
}

// The record goes before the accounting ends: once it ends, the platform may unload this code.
ULONG QV_ToolPluginRelease(void* thisPointer) {
    QV_ToolPluginInstance* instance = instanceOf(thisPointer);
    if (--instance->mRefCount != 0) return static_cast<ULONG>(instance->mRefCount);
    CFUUIDRef factoryID = instance->mFactoryID;
    std::free(instance);
    if (factoryID) {
        CFPlugInRemoveInstanceForFactory(factoryID);
        CFRelease(factoryID);
    }
    return 0;
}

OSStatus QV_ToolPluginInitialize(CFBundleRef bundle) {
    if (gToolBase) return noErr;
    gToolBase = new (std::nothrow) QV_Memo;
    if (!gToolBase) return memFullErr;
    return gToolBase->Initialize(bundle);
}

void QV_ToolPluginFinalize() {
    if (!gToolBase) return;
    gToolBase->Finalize();
    delete gToolBase;
    gToolBase = nullptr;
}

QV_ToolInfo* QV_ToolPluginGetToolInfo() { return gToolBase ? &gToolBase->mToolInfo : nullptr; }

OSStatus QV_ToolPluginCreate(QV_ToolCallback* callbacks, WindowRef mainWindow) {
    return gToolBase ? gToolBase->Create(callbacks, mainWindow) : kNoToolErr;
}

Boolean QV_ToolPluginNeedActiveForClose() {
    return gToolBase ? gToolBase->NeedActiveForClose() : false;
}

Boolean QV_ToolPluginClose() { return gToolBase ? gToolBase->Close() : false; }

void QV_ToolPluginDestroy() {
    if (gToolBase) gToolBase->Destroy();
}

OSStatus QV_ToolPluginActivate() { return gToolBase ? gToolBase->Activate() : kNoToolErr; }

void QV_ToolPluginDeactivate() {
    if (gToolBase) gToolBase->Deactivate();
}

OSStatus QV_ToolPluginWindowActivate() {
    return gToolBase ? gToolBase->WindowActivate() : kNoToolErr;
}

void QV_ToolPluginWindowDeactivate() {
    if (gToolBase) gToolBase->WindowDeactivate();
}

SInt32 QV_ToolPluginChangePhoneSetting(QV_SpecialChars* chars) {
    return gToolBase ? gToolBase->ChangePhoneSetting(chars) : 0;
}

Boolean QV_ToolPluginCanOpenFile(const FSSpec* file, bool* outFlag) {
    return gToolBase ? gToolBase->CanOpenFile(file, outFlag) : false;
}

Boolean QV_ToolPluginReqOpenFile(const FSSpec* file) {
    return gToolBase ? gToolBase->ReqOpenFile(file) : false;
}

OSStatus QV_ToolPluginPrefStart(WindowRef prefWindow, ControlRef* outView) {
    return gToolBase ? gToolBase->PrefStart(prefWindow, outView) : eventNotHandledErr;
}

void QV_ToolPluginPrefEnd() {
    if (gToolBase) gToolBase->PrefEnd();
}

Boolean QV_ToolPluginCanSync() { return gToolBase ? gToolBase->CanSync() : false; }

Boolean QV_ToolPluginSynchronize() { return gToolBase ? gToolBase->Synchronize() : false; }

Boolean QV_ToolPluginActOnRequest(int request, void* data) {
    return gToolBase ? gToolBase->ActOnRequest(request, data) : false;
}

Boolean QV_ToolPluginDataOnRequest(int request, const void* in, const void** out) {
    return gToolBase ? gToolBase->DataOnRequest(request, in, out) : false;
}
