#pragma once
// The memo pad: a memo kept for the tool in its documents folder and edited in the view the
// tool hands over. Inside that view it lays out the editor (pictograms on) with a vertical
// scroll bar, and under them a palette of the current carrier's pictograms with its own scroll
// bar; they follow the view's bounds. A pictogram chosen in the palette is typed at the caret.
//
// Attach restores the memo (QV_MemoFile says what is kept and how a damaged file is put aside;
// the person is told through the host's status text). Save writes it when it has changed, and
// says so through the status text when it cannot. The dirty state, whether the editor holds
// what the file holds, goes to the callback each time it changes; by default to the host's
// dirty flag for the tool. The editor draws with the current carrier set, gSpecialChars;
// ChangePhoneSetting makes the set the host hands over current and draws again. Main thread
// only.

#include <functional>
#include <memory>
#include <string>

#include "Memo/MemoPad/QV_MemoFile.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/HIToolbox/HIToolbox.h"

class QV_MemoEditorView;
class QV_MemoPalette;
class QV_MemoScrollBar;
class QV_SpecialChars;

class QV_MemoPad {
public:
    using DirtyCallback = std::function<void(bool dirty)>;

    inline static const char* const kToolFolder = "Memo";
    inline static const char* const kFileName = "Memo.txt";
    // Three rows of the palette's cells.
    static constexpr int kPaletteHeight = 3 * 18;

    // The memo `fileName` in the documents folder of `tool` (Mac Japanese names).
    explicit QV_MemoPad(std::string tool = kToolFolder, std::string fileName = kFileName);
    // Detaches without saving.
    ~QV_MemoPad();
    QV_MemoPad(const QV_MemoPad&) = delete;
    QV_MemoPad& operator=(const QV_MemoPad&) = delete;

    // Builds the pad inside `content` and restores the memo into it; a pad attached already
    // is detached first, unsaved. The views are disposed of by Detach, which must run while
    // `content` still lives.
    void Attach(HIViewRef content);
    void Detach();
    bool IsAttached() const { return mEditorView != nullptr; }

    // Writes the memo when it differs from the file; true when the file holds the memo. A
    // damaged file that could not be put aside is never written over: false. When a changed
    // memo cannot be written the person is told, and the pad stays dirty.
    bool Save();
    bool IsDirty() const { return mDirty; }
    void SetDirtyCallback(DirtyCallback callback);

    // Makes `chars` (not owned; null keeps the current one) the current set and draws the
    // editor and the palette with it.
    void ChangePhoneSetting(QV_SpecialChars* chars);

    // The editor's text: Shift-JIS with pictogram codes, lines ended by returns.
    std::string Text() const;
    // What the person was last told, when the memo was restored or saved (UTF-8); empty when
    // all went well.
    const std::string& Message() const { return mMessage; }

    HIViewRef EditorView() const;
    HIViewRef PaletteView() const;
    HIViewRef EditorScrollBar() const;
    HIViewRef PaletteScrollBar() const;

private:
    void Layout();
    // The grow box of the content's window in the content's coordinates; null when the window
    // has none.
    HIRect GrowBox() const;
    // After anything that may have changed the text.
    void Edited();
    void SetDirty(bool dirty);
    // Through the host's status text; a null message tells nothing.
    void Tell(CFStringRef message);

    static OSStatus BoundsHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

    QV_MemoFile mFile;
    DirtyCallback mDirtyCallback;
    HIViewRef mContent = nullptr;
    EventHandlerRef mBoundsHandler = nullptr;
    QV_MemoEditorView* mEditorView = nullptr;
    QV_MemoPalette* mPalette = nullptr;
    std::unique_ptr<QV_MemoScrollBar> mEditorBar;
    std::unique_ptr<QV_MemoScrollBar> mPaletteBar;
    // What the file holds, as far as this pad knows.
    std::string mSaved;
    bool mDirty = false;
    // False once a damaged file could not be put aside: it is not to be written over.
    bool mMayWrite = true;
    std::string mMessage;
};
