#pragma once
// One window toolbar of the platform, made under an identifier: it answers the toolbar's
// questions (which items exist, which show by default, an item for an identifier or a drag, an
// item added) through its own virtual operations, which ask the delegate unless a subclass
// answers them itself; it goes onto a window without changing whether the window shows a
// toolbar; and it enables items by identifier.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "QV_Lib/Toolbar/QV_ToolbarDelegate.h"

class QV_Toolbar {
public:
    QV_Toolbar() = default;
    QV_Toolbar(const QV_Toolbar&) = delete;
    QV_Toolbar& operator=(const QV_Toolbar&) = delete;
    // Finalizes.
    virtual ~QV_Toolbar();

    // Without a delegate the identifier lists answer eventNotHandledErr, the item makers null.
    virtual OSStatus GetDefaultItems(CFMutableArrayRef identifiers);
    virtual OSStatus GetAllowedItems(CFMutableArrayRef identifiers);
    virtual HIToolbarItemRef CreateItemWithIdentifier(CFStringRef identifier, CFTypeRef configData);
    virtual HIToolbarItemRef CreateItemFromDrag(DragRef drag);
    virtual void ItemAdded(HIToolbarItemRef item, CFIndex index);

    // paramErr for a null identifier; otherwise the status of making the toolbar or of
    // installing its handler.
    OSStatus Initialize(CFStringRef identifier, OptionBits attributes);
    // Writes the application's preferences, where the toolbar keeps its configuration, and
    // lets the toolbar go; a window that still shows it gets no answers from this object.
    void Finalize();
    // The delegate is not owned; it must outlive the toolbar or be replaced.
    void SetDelegate(QV_ToolbarDelegate* delegate);
    // Replaces the window's toolbar with this one, shown when the one before was.
    OSStatus SetToWindow(WindowRef window);
    OSStatus ChangeAttributes(OptionBits set, OptionBits clear);
    // The first item with the identifier; nothing when none has it.
    void EnableToolbarItem(CFStringRef identifier, Boolean enable);
    // Gives the first item with the identifier a state code as its command (1: both flags, 3:
    // only the first, 4: only the second) and enables it, or code 2, disabled, for neither.
    void EnableToolbarUnitItem(CFStringRef identifier, Boolean first, Boolean second);

    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event);
    static OSStatus sEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    // Made on the first Initialize and kept for the life of the process.
    static EventHandlerUPP sEventHandlerUPP;

    HIToolbarRef mToolbar = nullptr;
    QV_ToolbarDelegate* mDelegate = nullptr;
    // On the toolbar from Initialize to Finalize.
    EventHandlerRef mEventHandler = nullptr;
};
