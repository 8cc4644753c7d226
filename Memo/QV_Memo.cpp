#include "Memo/QV_Memo.h"

#include <iterator>

#include "Memo/QV_MemoCommandRules.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Files/QV_Pref.h"
#include "QV_Lib/Windows/QV_ViewUtils.h"

EventHandlerUPP QV_Memo::sContentViewEventHandlerUPP = nullptr;
EventHandlerUPP QV_Memo::sPrefEventHandlerUPP = nullptr;

namespace {

// The toolbar keeps its configuration itself, and the user may configure it.
constexpr OptionBits kMemoToolbarAttributes = 3;
// The Memo's bit in the information record's flags; its meaning is the host's.
constexpr UInt32 kMemoToolFlag = 0x20;
// The number of the views' control IDs; the content view's signature is the tool's.
constexpr SInt32 kViewNumber = 100;

const EventTypeSpec kContentViewEvents[] = {{kEventClassControl, kEventControlDraw}};
const EventTypeSpec kPrefEvents[] = {{kEventClassControl, kEventControlHit}};

// The content view's colour, handed to the standard drawing.
constexpr CGFloat kContentRed = 0.839f;
constexpr CGFloat kContentGreen = 0.859f;
constexpr CGFloat kContentBlue = 0.749f;

}  // namespace

OSStatus QV_Memo::Initialize(CFBundleRef bundle) {
    OSStatus status = QV_ToolBase::Initialize(bundle);
    if (status != noErr) return status;
    mToolInfo.mFlags |= kMemoToolFlag;
    mToolInfo.mByteFlag = false;

    status = mToolbar.Initialize(mBundle.mIdentifier, kMemoToolbarAttributes);
    if (status != noErr) return status;
    mToolbar.SetDelegate(this);

    IBNibRef nib = nullptr;
    status = CreateNibReferenceWithCFBundle(mBundle.mBundle, CFSTR("Tool"), &nib);
    if (status != noErr) return status;
    Handle menuBar = nullptr;
    status = CreateMenuBarFromNib(nib, CFSTR("MenuBar"), &menuBar);
    mMenuBar = status == noErr ? menuBar : nullptr;
    mToolInfo.mMenuBar = mMenuBar;
    DisposeNibReference(nib);
    return status;
}

void QV_Memo::Finalize() {
    if (mMenuBar) DisposeMenuBar(mMenuBar);
    mMenuBar = nullptr;
    QV_ToolBase::Finalize();
}

OSStatus QV_Memo::Create(QV_ToolCallback* callbacks, WindowRef window) {
    OSStatus status = QV_ToolBase::Create(callbacks, window);
    if (status != noErr || mContentView) return status;
    mContentView = QV_LoadViewFromNib(mToolInfo.mSignature, kViewNumber, CFSTR("ToolView"),
                                      CFSTR("Tool"), mBundle.mBundle);
    if (!mContentView) return noErr;
    if (!sContentViewEventHandlerUPP) {
        sContentViewEventHandlerUPP = NewEventHandlerUPP(sContentViewEventHandler);
    }
    InstallEventHandler(HIObjectGetEventTarget(reinterpret_cast<HIObjectRef>(mContentView)),
                        sContentViewEventHandlerUPP, std::size(kContentViewEvents),
                        kContentViewEvents, this, &mContentViewEventHandler);
    mMemoPad.Attach(mContentView);
    return noErr;
}

Boolean QV_Memo::Close() {
    mMemoPad.Save();
    return QV_ToolBase::Close();
}

// The base clears the status text, so a failed save is told after it.
void QV_Memo::Deactivate() {
    QV_ToolBase::Deactivate();
    mMemoPad.Save();
}

void QV_Memo::Destroy() {
    // The pad's views go while the content view that holds them still lives.
    mMemoPad.Save();
    mMemoPad.Detach();
    if (mContentViewEventHandler) RemoveEventHandler(mContentViewEventHandler);
    mContentViewEventHandler = nullptr;
    if (mContentView) CFRelease(mContentView);
    mContentView = nullptr;
    QV_ToolBase::Destroy();
}

SInt32 QV_Memo::ChangePhoneSetting(QV_SpecialChars* chars) {
    mMemoPad.ChangePhoneSetting(chars);
    return noErr;
}

OSStatus QV_Memo::PrefStart(WindowRef prefWindow, ControlRef* outView) {
    mPrefView =
        QV_LoadViewFromNib('Pref', kViewNumber, CFSTR("ToolPref"), CFSTR("Tool"), mBundle.mBundle);
    if (outView) *outView = mPrefView;
    if (!sPrefEventHandlerUPP) sPrefEventHandlerUPP = NewEventHandlerUPP(sPrefEventHandler);
    InstallEventHandler(GetWindowEventTarget(prefWindow), sPrefEventHandlerUPP,
                        std::size(kPrefEvents), kPrefEvents, this, &mPrefEventHandler);
    return noErr;
}

void QV_Memo::PrefEnd() {
    QV_PrefSynchronize(nullptr);
    if (mPrefView) CFRelease(mPrefView);
    mPrefView = nullptr;
    if (mPrefEventHandler) RemoveEventHandler(mPrefEventHandler);
    mPrefEventHandler = nullptr;
}

OSStatus QV_Memo::WindowActivate() { return noErr; }

void QV_Memo::WindowDeactivate() {}

// Items are enabled through the command's menu and index, whatever its attributes say.
OSStatus QV_Memo::EventHandler(EventHandlerCallRef callRef, EventRef event) {
    QV_CarbonEvent wrapped(event);
    HICommand command{};
    if (GetEventClass(event) == kEventClassCommand &&
        GetEventKind(event) == kEventCommandUpdateStatus &&
        wrapped.GetParameter(kEventParamDirectObject, &command) == noErr) {
        MenuRef menu = command.menu.menuRef;
        const MenuItemIndex item = command.menu.menuItemIndex;
        if (QV_MemoIsDisabledEditCommand(command.commandID)) {
            DisableMenuItem(menu, item);
            return noErr;
        }
        if (command.commandID == 'BtPr' || command.commandID == 'BtNx') {
            const bool enable = command.commandID == 'BtPr'
                                    ? QV_MemoCanGoPrevious(mCurrentIndex)
                                    : QV_MemoCanGoNext(mCurrentIndex, mItemCount);
            if (enable) {
                EnableMenuItem(menu, item);
            } else {
                DisableMenuItem(menu, item);
            }
            return noErr;
        }
    }
    return QV_ToolBase::EventHandler(callRef, event);
}

OSStatus QV_Memo::ContentViewEventHandler(EventHandlerCallRef, EventRef event) {
    if (GetEventClass(event) == kEventClassControl && GetEventKind(event) == kEventControlDraw) {
        QV_CarbonEvent wrapped(event);
        CGContextRef context = nullptr;
        if (wrapped.GetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof context,
                                 &context) == noErr) {
            CGContextSetRGBFillColor(context, kContentRed, kContentGreen, kContentBlue, 1.0f);
        }
    }
    return eventNotHandledErr;
}

OSStatus QV_Memo::PrefEventHandler(EventHandlerCallRef, EventRef) { return eventNotHandledErr; }

OSStatus QV_Memo::sContentViewEventHandler(EventHandlerCallRef callRef, EventRef event,
                                           void* userData) {
    return static_cast<QV_Memo*>(userData)->ContentViewEventHandler(callRef, event);
}

OSStatus QV_Memo::sPrefEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (!userData) return eventNotHandledErr;
    return static_cast<QV_Memo*>(userData)->PrefEventHandler(callRef, event);
}
