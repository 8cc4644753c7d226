#pragma once
// The base of every custom view: one handler on the view's control turns each view event
// into a call of one virtual operation, reading the event's parameters and writing back the
// results, so a concrete view overrides only what it needs. Events of the optional
// interfaces (drag and drop, keyboard focus, mouse tracking) reach the view once it asked
// for them with ActivateInterface.
//
// A concrete view registers its class once with RegisterSubclass(its ID, kHIViewClassID, its
// construct function) and is made with HIObjectCreate; disposing of the control deletes it.

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_Object.h"

class QV_View : public QV_Object {
public:
    // The view asks to be redrawn after the matching change operation has run.
    enum : UInt32 {
        kAutoInvalidateOnActivate = 1 << 0,
        kAutoInvalidateOnHilite = 1 << 1,
        kAutoInvalidateOnEnable = 1 << 2,
        kAutoInvalidateOnValueChange = 1 << 3,
        kAutoInvalidateOnTitleChange = 1 << 4,
    };

    enum Interface {
        kDragAndDrop = 1,
        kKeyboardFocus = 2,  // with text input
        kMouseTracking = 3,
    };

    explicit QV_View(ControlRef control);
    ~QV_View() override;

    void PrintDebugInfoSelf() override;

    virtual ControlKind GetKind() = 0;
    // Data access and part regions.
    virtual UInt32 GetBehaviors();
    virtual void ActiveStateChanged();
    virtual void EnabledStateChanged();
    virtual void VisibilityChanged();
    virtual void HiliteChanged(short oldPart, short newPart);
    virtual void BoundsChanged(UInt32 attributes, const CGRect& previous, const CGRect& current);
    virtual void OwningWindowChanged(WindowRef previous, WindowRef current);
    virtual void TitleChanged();
    virtual void ValueChanged();
    virtual OSStatus ControlHit(short part, UInt32 modifiers, ControlRef control);
    virtual OSStatus ControlClick(CGPoint point, UInt32 modifiers, UInt32 clickCount,
                                  ControlRef control);
    virtual void Draw(RgnHandle region, CGContextRef context);
    virtual OSStatus GetRegion(short part, RgnHandle region);
    // The part under the point, 0 for none.
    virtual short HitTest(const CGPoint& point);
    virtual OSStatus Track(QV_CarbonEvent& event, short* part);
    // The base answers for the kind alone.
    virtual OSStatus GetData(UInt32 tag, short part, long size, long* outSize, void* data);
    virtual OSStatus SetData(UInt32 tag, short part, long size, const void* data);
    virtual OSStatus SetFocusPart(short part, Boolean focusEverywhere, short* outPart);
    virtual OSStatus TextInput(QV_CarbonEvent& event);
    virtual OSStatus MouseEntered(MouseTrackingRef tracking, CGPoint point, WindowRef window,
                                  CGPoint windowPoint, UInt32 modifiers);
    virtual OSStatus MouseExited(MouseTrackingRef tracking, CGPoint point, WindowRef window,
                                 CGPoint windowPoint, UInt32 modifiers);
    virtual OSStatus GetSizeConstraints(CGSize* min, CGSize* max);
    virtual OSStatus GetOptimalSizeSelf(CGSize* size, float* baseline);
    // Whether the view would take the drag.
    virtual Boolean DragEnter(DragRef drag);
    virtual Boolean DragWithin(DragRef drag);
    virtual Boolean DragLeave(DragRef drag);
    virtual OSStatus DragReceive(DragRef drag);
    virtual OSStatus ProcessCommand(const HICommand& command);
    virtual OSStatus UpdateCommandStatus(const HICommand& command);
    // Adds the events of an optional interface to the view's handler.
    virtual OSStatus ActivateInterface(Interface interface);
    // Screen points to the view's coordinates and back, through the owning window.
    virtual CGPoint GlobalToViewPoint(Point point);
    virtual CGPoint GlobalToViewPoint(const CGPoint& point);
    virtual CGPoint ViewToGlobalPoint(const CGPoint& point);
    // Whether the owning window composites its views.
    virtual Boolean IsComposited();

    // Returns the new flags; what `clear` names stays clear even when `set` names it too.
    UInt32 ChangeAutoInvalidateFlags(UInt32 set, UInt32 clear);

    ControlRef GetControl() const;
    void SetFrame(const CGRect& frame);
    CGRect Frame() const;
    CGRect Bounds() const;
    void Show();
    void Hide();
    OSStatus AddSubView(QV_View* subview);
    OSStatus RemoveFromSuperView();
    short GetHilite() const;
    void Hilite(short part);
    SInt32 GetValue() const;
    void SetValue(SInt32 value);
    SInt32 GetMinimum() const;
    void SetMinimum(SInt32 minimum);
    SInt32 GetMaximum() const;
    void SetMaximum(SInt32 maximum);
    WindowRef GetOwner() const;
    WindowRef GetWindowRef() const;
    void Invalidate();
    Boolean IsVisible() const;
    Boolean IsEnabled() const;
    Boolean IsActive() const;
    // The platform's best rectangle for the control: its size and baseline offset.
    OSStatus GetOptimalSize(CGSize* size, float* baseline);

    // The view's handler; its user data is the view.
    static OSStatus ViewEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    // Made by the first view and kept for the life of the process.
    static EventHandlerUPP sViewEventHandlerUPP;

    EventHandlerRef mHandler = nullptr;
    UInt32 mAutoInvalidateFlags = 0;

private:
    // One event to one virtual operation.
    OSStatus HandleEvent(EventHandlerCallRef callRef, QV_CarbonEvent& event);
};
