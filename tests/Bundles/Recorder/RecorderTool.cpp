// A tool for testing the host: it fills the tool interface's table itself and writes each
// entry the host calls, with its tool's signature, as a line of the file QV_RECORDER_LOG
// names. It makes what a tool makes for the host: an information record from its bundle, a
// menu bar, a toolbar under its bundle identifier, a content view under the ID (signature,
// 100) with a button that marks the tool changed and busy, and a preferences page. Its
// signature in QV_RECORDER_REFUSE_CLOSE makes it refuse to close; in
// QV_RECORDER_NEED_ACTIVE it asks to be active before it closes. The build gives each copy
// its factory: RECORDER_FACTORY_ID, RECORDER_FACTORY_BYTES and RECORDER_FACTORY_NAME.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/CoreFoundation/CFPlugInCOM.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Tool/QV_ToolInterface.h"

extern "C" void* RECORDER_FACTORY_NAME(CFAllocatorRef allocator, CFUUIDRef typeID);

namespace {

// The command of the content view's button.
constexpr UInt32 kChangeCommand = 'RChg';

struct Instance {
    const QV_ToolInterface* table;
    CFUUIDRef factory;
    SInt32 count;
};

struct Tool {
    QV_ToolInfo info;
    CFBundleRef bundle = nullptr;
    QV_ToolCallback* callbacks = nullptr;
    WindowRef window = nullptr;
    Handle menuBar = nullptr;
    HIToolbarRef toolbar = nullptr;
    HIViewRef contentView = nullptr;
    HIViewRef prefView = nullptr;
    EventHandlerRef commandHandler = nullptr;
};

Tool* gTool = nullptr;
// Kept past Finalize, so the release is still named.
std::string gSignature = "????";

CFUUIDRef factoryID() { return CFUUIDGetConstantUUIDWithBytes(nullptr, RECORDER_FACTORY_BYTES); }

std::string signatureText() { return gSignature; }

std::string textOf(OSType s) {
    return {static_cast<char>(s >> 24), static_cast<char>(s >> 16), static_cast<char>(s >> 8),
            static_cast<char>(s)};
}

void record(const std::string& entry) {
    const char* log = std::getenv("QV_RECORDER_LOG");
    if (!log || !*log) return;
    std::ofstream(log, std::ios::app) << signatureText() << ' ' << entry << '\n';
}

bool namedIn(const char* setting) {
    const char* value = std::getenv(setting);
    return value && std::strstr(value, signatureText().c_str());
}

HIViewRef freeStaticText(const char* text, HIViewID id, SInt16 width, SInt16 height) {
    const Rect bounds{0, 0, height, width};
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    ControlRef view = nullptr;
    CreateStaticTextControl(nullptr, &bounds, string, nullptr, &view);
    CFRelease(string);
    SetControlID(view, &id);
    HIViewSetVisible(view, true);
    return view;
}

Handle makeMenuBar() {
    MenuRef menu = nullptr;
    CreateNewMenu(300, 0, &menu);
    SetMenuTitleWithCFString(menu, CFSTR("Recorder"));
    AppendMenuItemTextWithCFString(menu, CFSTR("Mark Changed"), 0, kChangeCommand, nullptr);
    MenuBarHandle saved = GetMenuBar();
    ClearMenuBar();
    InsertMenu(menu, 0);
    Handle bar = GetMenuBar();
    SetMenuBar(saved);
    DisposeMenuBar(saved);
    ReleaseMenu(menu);
    return bar;
}

// The toolbar's default items: a flexible space pushing the standard customize item right.
OSStatus toolbarHandler(EventHandlerCallRef, EventRef event, void*) {
    CFMutableArrayRef identifiers = nullptr;
    if (GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, nullptr,
                          sizeof identifiers, nullptr, &identifiers) != noErr) {
        return eventNotHandledErr;
    }
    CFArrayAppendValue(identifiers, kHIToolbarFlexibleSpaceIdentifier);
    CFArrayAppendValue(identifiers, kHIToolbarCustomizeIdentifier);
    return noErr;
}

OSStatus commandHandler(EventHandlerCallRef, EventRef event, void*) {
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                      nullptr, &command);
    if (command.commandID != kChangeCommand || !gTool->callbacks) return eventNotHandledErr;
    record("Changed");
    QV_ToolCallback& host = *gTool->callbacks;
    host.mSetDirtyFlag(host.mContext, gTool->info.mSignature, 1);
    host.mSetStatusText(host.mContext, CFSTR("Recorder changed"));
    host.mSetChasingArrowVisible(host.mContext, 1);
    return noErr;
}

}  // namespace

extern "C" {

HRESULT RecorderQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
    CFUUIDRef asked = CFUUIDCreateFromUUIDBytes(nullptr, iid);
    const bool known = CFEqual(asked, QV_ToolInterfaceID()) || CFEqual(asked, IUnknownUUID);
    CFRelease(asked);
    if (!known) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    static_cast<Instance*>(thisPointer)->table->unknown.AddRef(thisPointer);
    *ppv = thisPointer;
    return S_OK;
}

ULONG RecorderAddRef(void* thisPointer) {
    return static_cast<ULONG>(++static_cast<Instance*>(thisPointer)->count);
}

ULONG RecorderRelease(void* thisPointer) {
    auto* instance = static_cast<Instance*>(thisPointer);
    if (--instance->count != 0) return static_cast<ULONG>(instance->count);
    record("Release");
    CFUUIDRef factory = instance->factory;
    std::free(instance);
    CFPlugInRemoveInstanceForFactory(factory);
    CFRelease(factory);
    return 0;
}

OSStatus RecorderInitialize(CFBundleRef bundle) {
    if (gTool) return noErr;
    gTool = new Tool;
    gTool->bundle = bundle;
    QV_ToolInfo& info = gTool->info;
    info.mIdentifier = CFBundleGetIdentifier(bundle);
    UInt32 type = 0;
    CFBundleGetPackageInfo(bundle, &type, &info.mSignature);
    gSignature = textOf(info.mSignature);
    info.mLabel = CFBundleCopyLocalizedString(bundle, CFSTR("ToolLabel"), nullptr, nullptr);
    info.mDescription =
        CFBundleCopyLocalizedString(bundle, CFSTR("ToolDescription"), nullptr, nullptr);
    info.mSequence = 0x7fffffff;
    CFTypeRef sequence = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("QVPlugInSequence"));
    if (sequence && CFGetTypeID(sequence) == CFNumberGetTypeID()) {
        CFNumberGetValue(static_cast<CFNumberRef>(sequence), kCFNumberSInt32Type, &info.mSequence);
    }
    gTool->menuBar = makeMenuBar();
    info.mMenuBar = gTool->menuBar;
    HIToolbarCreate(info.mIdentifier, 0, &gTool->toolbar);
    static const EventTypeSpec kToolbarEvents[] = {
        {kEventClassToolbar, kEventToolbarGetDefaultIdentifiers}};
    InstallEventHandler(HIObjectGetEventTarget(gTool->toolbar), toolbarHandler,
                        std::size(kToolbarEvents), kToolbarEvents, nullptr, nullptr);
    record("Initialize");
    return noErr;
}

void RecorderFinalize() {
    if (!gTool) return;
    record("Finalize");
    if (gTool->info.mLabel) CFRelease(gTool->info.mLabel);
    if (gTool->info.mDescription) CFRelease(gTool->info.mDescription);
    DisposeMenuBar(gTool->menuBar);
    CFRelease(gTool->toolbar);
    delete gTool;
    gTool = nullptr;
}

QV_ToolInfo* RecorderGetToolInfo() {
    record("GetToolInfo");
    return gTool ? &gTool->info : nullptr;
}

OSStatus RecorderCreate(QV_ToolCallback* callbacks, WindowRef window) {
    record("Create");
    gTool->callbacks = callbacks;
    gTool->window = window;
    const Rect bounds{0, 0, 300, 400};
    CreateUserPaneControl(nullptr, &bounds, 0, &gTool->contentView);
    const HIViewID id{gTool->info.mSignature, 100};
    SetControlID(gTool->contentView, &id);
    const Rect button{20, 20, 44, 180};
    ControlRef change = nullptr;
    CreatePushButtonControl(nullptr, &button, CFSTR("Mark Changed"), &change);
    SetControlCommandID(change, kChangeCommand);
    const HIViewID buttonID{gTool->info.mSignature, 101};
    SetControlID(change, &buttonID);
    HIViewSetVisible(change, true);
    // The pane takes the button's reference.
    HIViewAddSubview(gTool->contentView, change);
    return noErr;
}

Boolean RecorderNeedActiveForClose() {
    record("NeedActiveForClose");
    return namedIn("QV_RECORDER_NEED_ACTIVE");
}

Boolean RecorderClose() {
    const bool refuses = namedIn("QV_RECORDER_REFUSE_CLOSE");
    record(refuses ? "Close refused" : "Close");
    return !refuses;
}

void RecorderDestroy() {
    record("Destroy");
    if (gTool->contentView) CFRelease(gTool->contentView);
    gTool->contentView = nullptr;
    gTool->callbacks = nullptr;
    gTool->window = nullptr;
}

OSStatus RecorderActivate() {
    record("Activate");
    static const EventTypeSpec kCommands[] = {{kEventClassCommand, kEventCommandProcess}};
    return InstallEventHandler(GetWindowEventTarget(gTool->window), commandHandler,
                               std::size(kCommands), kCommands, nullptr, &gTool->commandHandler);
}

void RecorderDeactivate() {
    record("Deactivate");
    if (gTool->commandHandler) RemoveEventHandler(gTool->commandHandler);
    gTool->commandHandler = nullptr;
}

OSStatus RecorderWindowActivate() { return noErr; }

void RecorderWindowDeactivate() {}

// The pictogram set comes from the host's copy of the framework; this copy answers its number
// and its codes.
SInt32 RecorderChangePhoneSetting(QV_SpecialChars* chars) {
    QV_SpecialChars::SetSpecialChars(chars);
    const QV_SpecCode* codes = nullptr;
    const int count = chars ? chars->GetCodeList(codes) : -1;
    const int set = chars ? chars->GetCharSet() : -2;
    record("ChangePhoneSetting set " + std::to_string(set) + ", " + std::to_string(count) +
           " codes");
    return noErr;
}

Boolean RecorderCanOpenFile(const FSSpec*, bool*) { return false; }

Boolean RecorderReqOpenFile(const FSSpec*) { return false; }

OSStatus RecorderPrefStart(WindowRef, ControlRef* outView) {
    record("PrefStart");
    gTool->prefView = freeStaticText("Recorder settings", HIViewID{'Pref', 100}, 300, 20);
    *outView = gTool->prefView;
    return noErr;
}

void RecorderPrefEnd() {
    record("PrefEnd");
    if (gTool->prefView) CFRelease(gTool->prefView);
    gTool->prefView = nullptr;
}

Boolean RecorderCanSync() { return false; }

Boolean RecorderSynchronize() { return false; }

Boolean RecorderActOnRequest(int, void*) { return false; }

Boolean RecorderDataOnRequest(int, const void*, const void**) { return false; }

}  // extern "C"

namespace {

constexpr QV_ToolInterface kTable = {
    .unknown = {._reserved = nullptr,
                .QueryInterface = RecorderQueryInterface,
                .AddRef = RecorderAddRef,
                .Release = RecorderRelease},
    .Initialize = RecorderInitialize,
    .Finalize = RecorderFinalize,
    .GetToolInfo = RecorderGetToolInfo,
    .Create = RecorderCreate,
    .NeedActiveForClose = RecorderNeedActiveForClose,
    .Close = RecorderClose,
    .Destroy = RecorderDestroy,
    .Activate = RecorderActivate,
    .Deactivate = RecorderDeactivate,
    .WindowActivate = RecorderWindowActivate,
    .WindowDeactivate = RecorderWindowDeactivate,
    .ChangePhoneSetting = RecorderChangePhoneSetting,
    .CanOpenFile = RecorderCanOpenFile,
    .ReqOpenFile = RecorderReqOpenFile,
    .PrefStart = RecorderPrefStart,
    .PrefEnd = RecorderPrefEnd,
    .CanSync = RecorderCanSync,
    .Synchronize = RecorderSynchronize,
    .ActOnRequest = RecorderActOnRequest,
    .DataOnRequest = RecorderDataOnRequest,
};

}  // namespace

void* RECORDER_FACTORY_NAME(CFAllocatorRef, CFUUIDRef typeID) {
    if (!CFEqual(typeID, QV_ToolPluginTypeID())) return nullptr;
    auto* instance = static_cast<Instance*>(std::malloc(sizeof(Instance)));
    if (!instance) return nullptr;
    instance->table = &kTable;
    instance->factory = static_cast<CFUUIDRef>(CFRetain(factoryID()));
    CFPlugInAddInstanceForFactory(instance->factory);
    instance->count = 1;
    return instance;
}
