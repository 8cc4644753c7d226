#include "QV_Lib/Tool/QV_ToolBase.h"

#include <iterator>

#include "Platform/HIToolbox/Menus.h"
#include "Platform/Media/Icons.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_Handler.h"
#include "QV_Lib/Media/QV_Icon.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Tool/QV_MainService.h"
#include "QV_Lib/Windows/QV_Drawer.h"

EventHandlerUPP QV_ToolBase::sEventHandlerUPP = nullptr;

namespace {

const EventTypeSpec kCommandEvents[] = {
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassCommand, kEventCommandUpdateStatus},
};

enum : SInt32 { kNoSequence = 0x7fffffff };

// One reference of the tool bundle's localized string for `key` (the key itself when the
// bundle has none).
CFStringRef CopyToolString(CFStringRef key, CFBundleRef bundle) {
    QV_LocalString text(key, bundle);
    CFStringRef held = text;
    return held ? static_cast<CFStringRef>(CFRetain(held)) : nullptr;
}

SInt32 ReadSequence(CFBundleRef bundle) {
    CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("QVPlugInSequence"));
    SInt32 sequence = kNoSequence;
    if (value && CFGetTypeID(value) == CFNumberGetTypeID()) {
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &sequence);
    }
    return sequence;
}

void Release(CFStringRef& text) {
    if (text) CFRelease(text);
    text = nullptr;
}

}  // namespace

QV_ToolBase::~QV_ToolBase() {
    if (mEventHandler) RemoveEventHandler(mEventHandler);
    delete mDrawer;
    // The class-wide records point into this object and at the bundle its record retains;
    // neither may outlive it.
    if (QV_MainService::mToolInfo == &mToolInfo) {
        QV_MainService::mBundle = nullptr;
        QV_MainService::mToolBundle = nullptr;
        QV_MainService::mToolInfo = nullptr;
        QV_MainService::mToolCallback = nullptr;
    }
    if (mBundle.mBundle && QV_LocalString::mToolBundle == mBundle.mBundle) {
        QV_LocalString::mToolBundle = nullptr;
    }
    if (mBundle.mBundle && QV_Icon::mToolBundle == mBundle.mBundle) {
        QV_Icon::mToolBundle = nullptr;
        QV_Icon::mToolCreator = 0;
    }
}

OSStatus QV_ToolBase::Initialize(CFBundleRef bundle) {
    // A second Initialize replaces what the first took; a concrete tool's own Finalize is not
    // for this.
    QV_ToolBase::Finalize();
    mBundle.Initialize(bundle);
    CFBundleRef tool = mBundle.mBundle;
    mToolInfo.mIdentifier = mBundle.mIdentifier;
    mToolInfo.mSignature = mBundle.mCreator;
    mToolInfo.mLabel = CopyToolString(CFSTR("ToolLabel"), tool);
    {
        // The registration ends with this object; the record's reference stays valid.
        QV_Icon icon(mToolInfo.mSignature, 'TLIC', CFSTR("Tool"), tool);
        mToolInfo.mIcon = icon.Copy();
    }
    mToolInfo.mSequence = tool ? ReadSequence(tool) : kNoSequence;
    mToolInfo.mFlags = 0;
    mToolInfo.mDescription = CopyToolString(CFSTR("ToolDescription"), tool);
    QV_LocalString::mToolBundle = tool;
    QV_Icon::mToolBundle = tool;
    QV_Icon::mToolCreator = mToolInfo.mSignature;
    return noErr;
}

void QV_ToolBase::Finalize() {
    Release(mToolInfo.mLabel);
    if (mToolInfo.mIcon) ReleaseIconRef(mToolInfo.mIcon);
    mToolInfo.mIcon = nullptr;
    Release(mToolInfo.mDescription);
}

OSStatus QV_ToolBase::Create(QV_ToolCallback* callbacks, WindowRef mainWindow) {
    mToolCallback = callbacks;
    mMainWindow = mainWindow;
    QV_MainService::Initialize(mBundle, &mToolInfo, callbacks);
    return noErr;
}

Boolean QV_ToolBase::NeedActiveForClose() { return mCloseGuard > 0; }

Boolean QV_ToolBase::Close() {
    delete mDrawer;
    mDrawer = nullptr;
    return true;
}

void QV_ToolBase::Destroy() {
    mToolCallback = nullptr;
    mMainWindow = nullptr;
}

OSStatus QV_ToolBase::Activate() {
    if (!sEventHandlerUPP) sEventHandlerUPP = NewEventHandlerUPP(sEventHandler);
    OSStatus status = noErr;
    // A second handler would answer every command twice and outlive Deactivate.
    if (!mEventHandler) {
        status =
            InstallEventHandler(GetWindowEventTarget(mMainWindow), sEventHandlerUPP,
                                std::size(kCommandEvents), kCommandEvents, this, &mEventHandler);
    }
    mActive = true;
    return status;
}

void QV_ToolBase::Deactivate() {
    delete mDrawer;
    mDrawer = nullptr;
    if (mToolCallback) QV_MainService::SetStatusText(nullptr);
    if (mEventHandler) RemoveEventHandler(mEventHandler);
    mEventHandler = nullptr;
    mActive = false;
}

SInt32 QV_ToolBase::ChangePhoneSetting(QV_SpecialChars* chars) {
    QV_SpecialChars::SetSpecialChars(chars);
    return 0;
}

Boolean QV_ToolBase::CanOpenFile(const FSSpec*, bool*) { return false; }

Boolean QV_ToolBase::ReqOpenFile(const FSSpec*) { return false; }

OSStatus QV_ToolBase::PrefStart(WindowRef, ControlRef*) { return noErr; }

void QV_ToolBase::PrefEnd() {}

Boolean QV_ToolBase::CanSync() { return false; }

Boolean QV_ToolBase::Synchronize() { return false; }

Boolean QV_ToolBase::ActOnRequest(int, void*) { return false; }

Boolean QV_ToolBase::DataOnRequest(int, const void*, const void**) { return false; }

OSStatus QV_ToolBase::WindowActivate() { return noErr; }

void QV_ToolBase::WindowDeactivate() {}

OSStatus QV_ToolBase::EventHandler(EventHandlerCallRef, EventRef eventRef) {
    if (GetEventClass(eventRef) != kEventClassCommand) return eventNotHandledErr;
    QV_CarbonEvent event(eventRef);
    HICommand command;
    if (event.GetParameter(kEventParamDirectObject, &command) != noErr) return eventNotHandledErr;
    const UInt32 kind = GetEventKind(eventRef);
    if (kind == kEventCommandProcess &&
        (command.commandID == 'Tbsh' || command.commandID == 'Tcfg')) {
        // The toolbar's change moves the window's content; the drawer would be left behind.
        if (mDrawer) mDrawer->CloseDrawer(false);
        return eventNotHandledErr;
    }
    if (kind == kEventCommandUpdateStatus && command.commandID == 'Brow') {
        if (!(command.attributes & kHICommandFromMenu)) return noErr;
        const bool open = mDrawer && mDrawer->GetDrawerState() == kWindowDrawerOpen;
        QV_LocalString label;
        label.Load(open ? CFSTR("LabelHideBrowser") : CFSTR("LabelShowBrowser"));
        SetMenuItemTextWithCFString(command.menu.menuRef, command.menu.menuItemIndex, label);
        return noErr;
    }
    return eventNotHandledErr;
}

OSStatus QV_ToolBase::sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (!userData) return eventNotHandledErr;
    return QV_Handler::Guarded(
        [&] { return static_cast<QV_ToolBase*>(userData)->EventHandler(callRef, event); });
}
