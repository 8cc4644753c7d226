#pragma once
// The editor view: a plain-text editor of Shift-JIS text in one style, inside a window over a
// control whose bounds it fills, less its margins. The WASTE engine keeps the text, the
// selection, undo, the layout and the clipboard; the editor decides the geometry, the style,
// the read-only, auto-scroll and undo switches, the background, the commands it answers, how
// keys and clicks reach the engine and when the caret blinks. Its hooks make each pictogram of
// the current carrier set one character as wide as the font is high.
//
// Every operation that reaches the engine does so with the window's port current and a white
// background, both put back afterwards. Drags over the control go to the engine, which moves
// its own selection and copies other text in (the engine's drag and drop feature). Text, style and
// switches given before WxSetup are kept and applied by it. The operations call one another through
// their virtual slots, so a subclass that overrides one changes the others that use it.

#include <string>

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/WASTE/WASTE.h"

class QV_SpecialChars;

class QV_WASTE {
public:
    QV_WASTE();
    virtual ~QV_WASTE();
    QV_WASTE(const QV_WASTE&) = delete;
    QV_WASTE& operator=(const QV_WASTE&) = delete;

    // The engine's inline-input handlers, installed before the first editor is set up and
    // removed after the last; each does its work once.
    static void InitWASTE();
    static void FreeWASTE();
    // Edges truncated to whole pixels.
    static void HIRectToLongRect(const CGRect* rect, LongRect* longRect);
    static void LongRectToHIRect(const LongRect* longRect, CGRect* rect);

    // The features WENew gets.
    virtual OptionBits WxGetWASTEFeature();
    // Makes the engine over the control (nothing for a null window or control); an editor set
    // up already only takes the new geometry.
    virtual void WxSetup(WindowRef window, ControlRef control, int marginH, int marginV,
                         bool noWrap);
    virtual void WxCleanup();
    virtual void WxUseSpecChar(bool on);
    // The destination's width (h) and height (v).
    virtual void WxGetTextSize(Point* size);
    virtual void WxScroll(long dh, long dv);
    // Told the scroll position after every scroll of the engine, for scroll bars.
    virtual void WxMaintainScroll(int h, int v);
    // `bounds` is erased, in the window's port.
    virtual void WxBoundsChanged(const Rect* bounds);
    // Draws what lies in `region`, in the control's coordinates; all of it without one.
    virtual void WxDraw(RgnHandle region);
    // Erases the margin strips of `r`, the control's rectangle in the window's port.
    virtual void WxClearMergin(const Rect* r);
    // A press in the control, followed until the release.
    virtual void WxTracking();
    // Whether the key was taken: a read-only editor takes every key and does nothing; a key
    // with control, or with command other than an arrow, is left to others.
    virtual bool WxKeyDown(short charCode, short modifiers);
    virtual void WxActivate(bool active);

    virtual void WxGetText(std::string& text);
    // A length of 0 takes the whole zero-terminated text. The text is inserted also while
    // read-only.
    virtual void WxSetText(const char* text, int length, bool replaceAll, bool clearUndo);
    // Replaces [start, end) with the zero-terminated text and selects it, also while read-only.
    virtual void WxReplaceText(long start, long end, const char* text);
    // The decimal number the text starts with, 0 if none.
    virtual int WxGetNumber();
    virtual void WxSetNumber(int n);
    virtual long WxGetLength();
    virtual void WxClearText();
    virtual void WxSetSelection(long start, long end);
    virtual void WxGetSelection(long* start, long* end);
    // The vertical extent in text coordinates of the lines from the one of `start` to the one
    // of `end`.
    virtual void WxGetSelectionRangeY(long start, long end, int* top, int* bottom);
    // Finds the zero-terminated key in [rangeStart, rangeEnd) as WEFind does in the Japanese
    // script; true with the match's offsets, both 0 otherwise. The selection is left as it is:
    // the caller decides whether to select what was found.
    virtual bool WxFind(unsigned char backward, const char* key, unsigned long options,
                        long rangeStart, long rangeEnd, long* matchStart, long* matchEnd);

    virtual void WxReadOnly(bool on);
    virtual bool WxIsReadOnly();
    // Engine statuses; eventNotHandledErr without engine, and for cut and paste while
    // read-only.
    virtual OSStatus WxCut();
    virtual OSStatus WxCopy();
    virtual OSStatus WxPaste();
    // eventNotHandledErr for what the editor leaves to the next handler.
    virtual OSStatus WxProcessCommand(const HICommand& cmd);
    // Enables or disables the command's menu item; eventNotHandledErr for a command the
    // editor does not decide.
    virtual OSStatus WxUpdateCommandStatus(const HICommand& cmd);

    virtual void WxSetTextStyle(const TextStyle& style);
    virtual void WxGetTextStyle(TextStyle& style);
    // The style's font, face, size and colour in the current port.
    virtual void WxSetupTextStyle();
    // The text's own extent with the margins: the widest line and all lines' height.
    virtual void WxGetRealTextSize(Point* size);

    virtual void WxEraseBackground(const Rect* r);
    // Erases with the colour, or white with none; true when the engine took it (and without
    // engine).
    virtual bool WxSetEraseRGBColor(const RGBColor* color);
    // Erases with the theme's dialog background.
    virtual bool WxSetErasePlacard();
    virtual void WxSetAutoScroll(bool on);
    virtual void WxSetDoUndo(bool on);

    // The engine's drawing, measuring, hit-testing and line-breaking of a run, each pictogram
    // one character of the pictogram width while pictograms are on.
    virtual void WxDrawText(const char* text, long length, Fixed slop,
                            JustStyleCode styleRunPosition);
    virtual long WxPixelToChar(const char* text, long length, Fixed slop, Fixed* ioWidth,
                               signed char* outEdge, JustStyleCode styleRunPosition, Fixed hPos);
    virtual short WxCharToPixel(const char* text, long length, Fixed slop, long offset,
                                short direction, JustStyleCode styleRunPosition, short hPos);
    virtual StyledLineBreakCode WxStyledLineBreak(const char* text, long length, long start,
                                                  long end, Fixed* ioWidth, long* ioOffset);

    // The engine's hooks; each finds its editor through the engine's 'QVWX' information.
    static short QV_CharByteProcPtr(const char* text, short offset, ScriptCode script,
                                    WEReference we);
    static short QV_CharTypeProcPtr(const char* text, short offset, ScriptCode script,
                                    WEReference we);
    static OSStatus QV_DrawTextProcPtr(const char* text, long length, Fixed slop,
                                       JustStyleCode styleRunPosition, WEReference we);
    static long QV_PixelToCharProcPtr(const char* text, long length, Fixed slop, Fixed* ioWidth,
                                      signed char* outEdge, JustStyleCode styleRunPosition,
                                      Fixed hPos, WEReference we);
    static short QV_CharToPixelProcPtr(const char* text, long length, Fixed slop, long offset,
                                       short direction, JustStyleCode styleRunPosition, short hPos,
                                       WEReference we);
    static StyledLineBreakCode QV_LineBreakProcPtr(const char* text, long length, long start,
                                                   long end, Fixed* ioWidth, long* ioOffset,
                                                   WEReference we);
    static void QV_WordBreakProcPtr(const char* text, short length, short offset, signed char edge,
                                    OffPair* breaks, ScriptCode script, WEReference we);

    static bool sWEInited;
    // Made once, by the first constructor (the timer's by the first WxSetup), and kept.
    static WEDrawTextUPP sDrawTextProc;
    static WECharByteUPP sCharByteProc;
    static WECharTypeUPP sCharTypeProc;
    static WECharToPixelUPP sCharToPixelProc;
    static WEPixelToCharUPP sPixelToCharProc;
    static WEWordBreakUPP sWordBreakProc;
    static WELineBreakUPP sLineBreakProc;
    static WEScrollUPP sScrollProc;
    static EventLoopTimerUPP sIdleTimerUPP;

protected:
    WEReference mWE = nullptr;
    WindowRef mWindow = nullptr;
    ControlRef mControl = nullptr;
    TextStyle mTextStyle{};
    bool mActive = true;
    bool mReadOnly = false;
    bool mUseSpecChar = false;
    int mMarginH = 0;
    int mMarginV = 0;
    bool mNoWrap = false;
    std::string mPendingText;
    WEEraseUPP mEraseUPP = nullptr;
    RGBColor mEraseColor{32767, 32767, 32767};
    bool mAutoScroll = true;
    bool mDoUndo = true;
    EventLoopTimerRef mIdleTimer = nullptr;

private:
    // What the lines were last laid out for: laying out again with the hooks installed
    // measures the whole text, so it is done only when one of these changed.
    struct LayoutBasis {
        LongRect view{};
        bool noWrap = false;
        // The carrier set, while pictograms are on.
        bool useSpecChar = false;
        const QV_SpecialChars* chars = nullptr;
        int charSet = -1;
        bool operator==(const LayoutBasis& other) const;
    };

    // The control's bounds in the window's content coordinates, less the margins.
    bool ComputeViewRect(LongRect& view) const;
    void RecomputeRects();
    // Lays the lines out again when the view, the wrapping or the pictograms changed since
    // the last layout; new pictograms draw the whole editor again.
    void LayOutIfStale(const LongRect& view);
    LayoutBasis CurrentBasis(const LongRect& view) const;
    // Hands the erase routine and colour to the engine; true when it took all of them.
    bool InstallEraser() const;
    void InstallPictogramHooks() const;
    // True when the engine has a step to undo (level 1) or redo (level -1).
    bool HasUndoStep(SInt32 level) const;
    bool HasPictogramAt(const char* text, long i, long length) const;

    // Drags over the control reach the engine through a handler on it, from WxSetup to
    // WxCleanup.
    void InstallDragHandler();
    void RemoveDragHandler();
    OSStatus AnswerDrag(EventRef event);
    static OSStatus DragEventProc(EventHandlerCallRef callRef, EventRef event, void* userData);

    static QV_WASTE* FromEngine(WEReference we);
    static OSStatus ScrollProc(WEReference we);
    static void IdleTimerProc(EventLoopTimerRef timer, void* userData);
    static void WhiteEraser(const Rect* r, WEReference we);
    static void ColorEraser(const Rect* r, WEReference we);
    static void ThemeEraser(const Rect* r, WEReference we);

    LayoutBasis mLaidOut;
    EventHandlerRef mDragHandler = nullptr;
};
