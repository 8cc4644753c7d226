#pragma once
// The view the memo's editor lives over. It draws the editor, hands it presses, the keys
// that reach the view with a character code and its focus (the editor is active while the
// view has it and its window is active), answers the edit commands through it while focused,
// so that they are decided here before anything of the window sees them, and tells it its
// bounds. It sets the editor up in whatever window it comes to be in, keeping the text when it
// moves, and it scrolls vertically for a scroll bar. `mEdited` is called after anything that
// may have changed the text: keys (not those that only move the selection), commands, text
// typed through the input method, insertions.

#include <functional>
#include <string_view>

#include "Memo/MemoPad/QV_MemoEditor.h"
#include "Memo/MemoPad/QV_MemoScrollBar.h"
#include "QV_Lib/Events/QV_View.h"

class QV_MemoEditorView : public QV_View, public QV_MemoScrollable {
public:
    static constexpr ControlKind kKind{'QVMM', 'edit'};
    static constexpr int kMargin = 4;

    static CFStringRef ClassID() { return CFSTR("com.quenvar.memo.editor"); }
    // Made inside `parent` at `frame`, which owns it; null when it cannot be made.
    static QV_MemoEditorView* Create(HIViewRef parent, const HIRect& frame);

    explicit QV_MemoEditorView(ControlRef control);
    ~QV_MemoEditorView() override;

    QV_MemoEditor& Editor() { return mEditor; }
    bool IsFocused() const { return mFocused; }
    // Types the bytes over the selection, as one step undo takes back.
    void Insert(std::string_view bytes);

    ControlKind GetKind() override { return kKind; }
    void Draw(RgnHandle region, CGContextRef context) override;
    OSStatus ControlClick(CGPoint point, UInt32 modifiers, UInt32 clickCount,
                          ControlRef control) override;
    OSStatus SetFocusPart(short part, Boolean focusEverywhere, short* outPart) override;
    OSStatus TextInput(QV_CarbonEvent& event) override;
    OSStatus ProcessCommand(const HICommand& command) override;
    OSStatus UpdateCommandStatus(const HICommand& command) override;
    void ActiveStateChanged() override;
    void BoundsChanged(UInt32 attributes, const CGRect& previous, const CGRect& current) override;
    void OwningWindowChanged(WindowRef previous, WindowRef current) override;

    Extent ScrollExtent() override;
    SInt32 ScrollPosition() override;
    void ScrollTo(SInt32 position) override;

    std::function<void()> mEdited;

private:
    // Sets the editor up in the view's window, or lets it go without one.
    void FollowWindow(WindowRef window);
    bool EngineActive();
    void Edited();

    static OSStatus RawKeyHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
    static OSStatus TextTypedHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    QV_MemoEditor mEditor;
    WindowRef mSetUpIn = nullptr;
    bool mFocused = false;
    EventHandlerRef mKeyHandler = nullptr;
    EventHandlerRef mTextHandler = nullptr;
};
