#pragma once
// A drawer window that slides out of an edge of its parent. Before it opens it makes room for
// itself: the parent is moved away from the drawer's edge as far as the screen allows and, if
// that is not enough, narrowed (or shortened) on that edge down to its minimum size; with the
// parent-restore flag the parent slides back to its old bounds when the drawer closes, and the
// cursor is set over the text and graphic views inside the drawer. The drawer closes itself
// when the parent is minimized or the parent's toolbar button is clicked.
//
// Opening fails with QV_Error -4001; the accessors do nothing or answer 0 without a window.

#include "QV_Lib/Windows/QV_Window.h"

class QV_Drawer : public QV_Window {
public:
    // The sides of WantSizeWithSide: where the drawer is, seen from the parent.
    enum : int { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3 };
    // Kinds of the framework's views that other parts of the product register: text views
    // and a graphic view, which may keep the cursor itself (its one-byte data 'Scur').
    enum : OSType {
        kTextFieldViewKind = 'Qwtf',
        kTextAreaViewKind = 'Qwta',
        kGraphicViewKind = 'Qgic',
        kSetsCursorTag = 'Scur',
    };

    QV_Drawer() = default;
    // Closes the drawer.
    ~QV_Drawer() override;

    // With the parent-restore flag, the cursor over the drawer's views; everything else goes
    // on to the window.
    OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event) override;
    // A drawer opens only with a parent, by the forms below: these do nothing.
    void Open(const char* title, const Rect* bounds, WindowClass windowClass,
              WindowAttributes attributes, Boolean show) override;
    void OpenFromNib(CFBundleRef bundle, const char* nibName, const char* windowName,
                     Boolean show) override;
    // Closes the drawer, disposes of the window and lets go of the parent.
    void Close() override;

    // With openNow the drawer opens at once (Toggle), after making room on the screen.
    virtual void Open(WindowRef parent, const Rect* bounds, WindowAttributes attributes,
                      Boolean openNow, OptionBits preferredEdge, float leadingOffset,
                      float trailingOffset, Boolean restoreParent);
    // The window's background is the nib's.
    virtual void OpenFromNib(WindowRef parent, CFBundleRef bundle, const char* nibName,
                             const char* windowName, Boolean openNow, OptionBits preferredEdge,
                             float leadingOffset, float trailingOffset, Boolean restoreParent);
    // On the preferred edge, or the opposite one when the screen has no room there; the
    // platform's status.
    virtual OSStatus OpenDrawer(Boolean async);
    // Then, with the parent-restore flag, the parent slides back to where it was before the
    // drawer made room.
    virtual void CloseDrawer(Boolean async);
    // Toggles an open drawer when the parent is being minimized, closes it when the parent's
    // toolbar button is clicked; always passes the event on.
    virtual OSStatus ParentEventHandler(EventHandlerCallRef callRef, EventRef event);

    // Opens a closed drawer (making room first), closes an open one; a moving one is left.
    void Toggle();
    Boolean IsOpen();
    WindowDrawerState GetDrawerState();
    void SetParent(WindowRef parent);
    WindowRef GetParent();
    void SetPreferredEdge(OptionBits edge);
    OptionBits GetPreferredEdge();
    OptionBits GetCurrentEdge();
    void SetOffsets(float leading, float trailing);
    void GetOffsets(float* leading, float* trailing);
    // The content width it was opened with.
    void ToInitWidth();
    // Moves and narrows the parent, as far as needed and allowed, for the drawer's room.
    void MoveResizeParentWhenOpen();
    // The parent's bounds `rect` moved away from `side` by as much of `need` as the screen area
    // allows, then shrunk on that side by the rest, never below the minimum size.
    static void WantSizeWithSide(int need, const Rect* area, Rect* rect, int side,
                                 const CGSize* minSize);

    static OSStatus sParentEventHandler(EventHandlerCallRef callRef, EventRef event,
                                        void* userData);
    // Made on first use and kept.
    static EventHandlerUPP sParentEventHandlerUPP;

    EventHandlerRef mParentHandler = nullptr;
    Boolean mRestoreParent = false;
    // The parent's structure bounds before the drawer made room; empty otherwise.
    Rect mParentBounds{};
    SInt16 mInitWidth = 100;

private:
    // What both opening forms do once the window exists: the drawer's edge, offsets and parent,
    // then (after the background, for Open) the flag, the parent's handler and the width.
    void Configure(WindowRef parent, OptionBits preferredEdge, float leading, float trailing);
    void Attach(WindowRef parent, Boolean openNow, Boolean restoreParent);
    // The parent slides to `bounds` (structure), and both windows keep their new bounds as
    // their user states.
    void SlideParentTo(WindowRef parent, const Rect& bounds);
    OSStatus SetCursorForViewUnderMouse(EventRef event);
};
