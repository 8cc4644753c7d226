#pragma once
// The Memo tool: the tool object of this bundle. It makes its toolbar and menu bar at
// Initialize, its content view at Create and its preferences page between PrefStart and
// PrefEnd, all from the bundle's nib "Tool", and decides which edit and previous/next commands
// the main window enables while it is active. The content view holds the memo pad, which is
// restored at Create, saved at Deactivate, Close and Destroy, and drawn with the carrier set
// the host hands over.

#include "Memo/MemoPad/QV_MemoPad.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Tool/QV_ToolBase.h"

class QV_Memo : public QV_ToolBase {
public:
    QV_Memo() = default;

    OSStatus Initialize(CFBundleRef bundle) override;
    void Finalize() override;
    // A second Create keeps the content view of the first.
    OSStatus Create(QV_ToolCallback* callbacks, WindowRef window) override;
    Boolean Close() override;
    void Destroy() override;
    void Deactivate() override;
    // The set goes to the memo pad (null keeps the current one); the host's set is left as it
    // is.
    SInt32 ChangePhoneSetting(QV_SpecialChars* chars) override;
    // The page is handed out through outView (null when it cannot be loaded); the tool keeps a
    // reference of its own until PrefEnd.
    OSStatus PrefStart(WindowRef prefWindow, ControlRef* outView) override;
    void PrefEnd() override;
    OSStatus WindowActivate() override;
    void WindowDeactivate() override;
    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event) override;

    OSStatus ContentViewEventHandler(EventHandlerCallRef callRef, EventRef event);
    OSStatus PrefEventHandler(EventHandlerCallRef callRef, EventRef event);
    static OSStatus sContentViewEventHandler(EventHandlerCallRef callRef, EventRef event,
                                             void* userData);
    static OSStatus sPrefEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    // Each made on first use and kept for the life of the process.
    static EventHandlerUPP sContentViewEventHandlerUPP;
    static EventHandlerUPP sPrefEventHandlerUPP;

    EventHandlerRef mPrefEventHandler = nullptr;
    HIViewRef mContentView = nullptr;
    Handle mMenuBar = nullptr;
    HIViewRef mPrefView = nullptr;
    EventHandlerRef mContentViewEventHandler = nullptr;
    // The items the previous/next commands move between; nothing in this tool changes them, so
    // both commands stay disabled.
    SInt32 mItemCount = -1;
    SInt32 mCurrentIndex = -1;
    QV_MemoPad mMemoPad;
};
