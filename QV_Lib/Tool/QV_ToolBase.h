#pragma once
// The base of every tool the host drives through the tool interface. It keeps the tool's
// bundle and information records, holds the host's callback table and main window from Create
// to Destroy, takes the command events of the main window while active, owns the toolbar and an
// optional browser drawer, and answers every operation of the interface with a default. A
// concrete tool overrides what it needs and calls the base versions first. Main thread only.

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Files/Files.h"
#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Tool/QV_Bundle.h"
#include "QV_Lib/Tool/QV_ToolCallback.h"
#include "QV_Lib/Tool/QV_ToolInfo.h"
#include "QV_Lib/Toolbar/QV_Toolbar.h"
#include "QV_Lib/Toolbar/QV_ToolbarDelegate.h"

class QV_Drawer;
class QV_SpecialChars;

class QV_ToolBase : public QV_ToolbarDelegate {
public:
    QV_ToolBase() = default;
    // Removes a command handler still installed and deletes the drawer, then destroys the
    // toolbar and the bundle record, which releases what the record retained.
    ~QV_ToolBase() override;

    // Fills the bundle and information records from `bundle` and makes it the tool bundle of
    // the localized strings and icons. Missing strings give their keys, a missing icon leaves
    // the icon null; always 0.
    virtual OSStatus Initialize(CFBundleRef bundle);
    // Releases the label, icon and description Initialize took.
    virtual void Finalize();
    // Keeps the table and the window (neither owned) and sets up the host services.
    virtual OSStatus Create(QV_ToolCallback* callbacks, WindowRef mainWindow);
    // Whether the close-guard count is above 0.
    virtual Boolean NeedActiveForClose();
    // Deletes the drawer; true allows the close.
    virtual Boolean Close();
    // Forgets the callback table and the main window.
    virtual void Destroy();
    // Installs the command handler on the main window; the status of the installation.
    virtual OSStatus Activate();
    // Deletes the drawer, clears the host's status text and removes the command handler.
    virtual void Deactivate();
    // Makes `chars` the current special-character set, without taking it over; 0.
    virtual SInt32 ChangePhoneSetting(QV_SpecialChars* chars);
    // False, leaving the out flag alone.
    virtual Boolean CanOpenFile(const FSSpec* file, bool* outFlag);
    virtual Boolean ReqOpenFile(const FSSpec* file);
    // 0, leaving the out view alone.
    virtual OSStatus PrefStart(WindowRef prefWindow, ControlRef* outView);
    virtual void PrefEnd();
    virtual Boolean CanSync();
    virtual Boolean Synchronize();
    // Every request is answered with false.
    virtual Boolean ActOnRequest(int request, void* data);
    virtual Boolean DataOnRequest(int request, const void* in, const void** out);
    virtual OSStatus WindowActivate();
    virtual void WindowDeactivate();
    // The main window's command events while active: the toolbar commands close the drawer
    // and go on to the host; the browser command's status from a menu names the drawer's
    // next state. Everything else answers eventNotHandledErr.
    virtual OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event);

    // Opens the host's help page named by the tool's localized string for `key` (a relative
    // path in the host's help folder). False only when there is no help folder; a missing page
    // is not detected.
    Boolean DispToolHelp(CFStringRef key);
    // The XML property list in the file at `url`, which the caller releases; null when the
    // file cannot be read or holds no XML property list.
    static CFPropertyListRef CreatePropertyListFromFile(CFURLRef url);

    static OSStatus sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
    // Made on the first Activate and kept for the life of the process.
    static EventHandlerUPP sEventHandlerUPP;

    QV_Bundle mBundle;
    QV_ToolInfo mToolInfo;
    QV_ToolCallback* mToolCallback = nullptr;
    WindowRef mMainWindow = nullptr;
    SInt32 mCloseGuard = 0;
    Boolean mActive = false;
    EventHandlerRef mEventHandler = nullptr;
    QV_Toolbar mToolbar;
    // Owned; made only by a concrete tool.
    QV_Drawer* mDrawer = nullptr;
};
