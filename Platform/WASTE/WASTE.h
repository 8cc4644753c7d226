#pragma once
// The WASTE text engine: a single-style editor of Mac Japanese (Shift-JIS) text that keeps the
// text, the selection, the line layout, undo and redo, and draws into a QuickDraw port. Every
// operation keeps two-byte characters whole.
//
// Geometry. The destination rectangle is where the text is laid out, in the port's local
// coordinates: lines wrap at its width and its top-left is the text's top-left. A
// destination given with its right edge at 32767 or more (the largest QuickDraw coordinate)
// does not wrap, however far scrolling moves it. The view rectangle is the part of the port the
// engine draws in; scrolling moves the destination under it. Every line is as tall as the style's
// ascent, descent and leading. A line ends after a carriage return (0x0D) or where it wraps; a text
// that ends with a return has an empty last line, so there is always at least one line.
//
// Hooks. The engine measures, draws, hit-tests, breaks lines and words and asks byte and
// character types only through its hooks (WESetInfo), so a replaced hook sees every such
// question. Without one, the engine asks the platform: CharToPixel, PixelToChar,
// DrawJustified, StyledLineBreak, FindWordBreaks, CharacterByteType and CharacterType in the
// current port, with the engine's style set on it and scaling 1:1. Text reaches the pixel,
// drawing and line-break hooks in runs of at most kWERunBytes bytes of one line (without
// its return), hPos being the run's horizontal place on the line; the character hooks get a
// pointer to the start of a character and an offset from it. The character-byte hook may
// make a byte that the platform takes for a first byte a character of its own, but a byte
// the platform takes for a one-byte character or a last byte always ends a character: the
// engine finds a character's start by looking back for such a byte before asking the hook
// forward from there.
//
// Drawing happens in the engine's port (the current port when the engine was made, or
// 'port'), whatever port is current, and leaves that port's state as it was. Changes redraw
// only the lines they touch, and only where the view shows them. An active engine paints its
// selection in the theme's primary highlight colour with the text in white over it, and a
// one-pixel caret in the text's colour; an inactive one frames its selection with
// weFOutlineHilite and hides it without. Marked text is underlined, thick where the input
// method is converting.
//
// Drag and drop (with weFDragAndDrop): a press on the selection that moves starts a drag of
// the selected text ('TEXT', and 'utxt' made from it) through the Drag Manager; whoever
// tracks drags over the engine's view hands them to WETrackDrag and WEReceiveDrag.
//
// Not here: objects and style scraps in WEInsert, more than one style, auto-scroll while a
// drag rests at the view's edge.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Platform/HIToolbox/Drag.h"
#include "Platform/TextServices/TextSearch.h"
#include "Platform/TextServices/TextServices.h"

namespace qvplat {
class TextEngine;
}  // namespace qvplat

typedef qvplat::TextEngine* WEReference;

struct LongRect {
    SInt32 top;
    SInt32 left;
    SInt32 bottom;
    SInt32 right;
};

// The text style record of the style calls: font family, face, size and colour.
struct TextStyle {
    short tsFont;
    Style tsFace;
    short tsSize;
    RGBColor tsColor;
};

typedef OSType WESelector;
typedef SInt16 WEActionKind;
typedef UInt16 WEStyleMode;
// Style scraps and object soups; the engine takes neither, so both are null.
typedef Handle StScrpHandle;
typedef Handle WESoupHandle;

inline constexpr SInt32 kWERunBytes = 4096;

// Statuses.
enum : OSStatus {
    weUndefinedSelectorErr = -50,
    weInvalidTextEncodingErr = -9473,
    weTextNotFoundErr = -9474,
    weReadOnlyErr = -9476,
    weEmptySelectionErr = -10013,
    weCantUndoErr = -10015,
};

// Feature numbers for WEFeatureFlag; WENew takes them as bits (1 << number).
enum : SInt16 {
    // Scrolls to keep the selection in view after changes, and while the mouse drags a
    // selection outside the view.
    weFAutoScroll = 0,
    // An inactive engine frames its selection instead of hiding it.
    weFOutlineHilite = 2,
    // Editing calls answer weReadOnlyErr and keys change nothing but the selection.
    weFReadOnly = 5,
    weFUndo = 6,
    // A press on the selection that moves drags it; drops are taken (WEReceiveDrag).
    weFDragAndDrop = 8,
    // Kept for the caller; all memory comes from one place here.
    weFUseTempMem = 10,
    // Without it, only the last action can be undone.
    weFMultipleUndo = 14,
};

enum : OptionBits {
    weDoAutoScroll = 1u << weFAutoScroll,
    weDoOutlineHilite = 1u << weFOutlineHilite,
    weDoReadOnly = 1u << weFReadOnly,
    weDoUndo = 1u << weFUndo,
    weDoDragAndDrop = 1u << weFDragAndDrop,
    weDoUseTempMem = 1u << weFUseTempMem,
    weDoMultipleUndo = 1u << weFMultipleUndo,
};

// WEFeatureFlag's actions; it answers the feature's state before the call (1 or 0), or
// weUndefinedSelectorErr for a feature it does not know.
enum : SInt16 {
    weBitToggle = -2,
    weBitTest = -1,
    weBitClear = 0,
    weBitSet = 1,
};

// WESetStyle's modes; weDoFace replaces the face.
enum : WEStyleMode {
    weDoFont = 0x0001,
    weDoFace = 0x0002,
    weDoSize = 0x0004,
    weDoColor = 0x0008,
    weDoAll = weDoFont | weDoFace | weDoSize | weDoColor,
};

// What an undo or redo step would do.
enum : WEActionKind {
    weAKNone = 0,
    weAKUnspecified = 1,
    weAKTyping = 2,
    weAKCut = 3,
    weAKPaste = 4,
    weAKClear = 5,
    weAKDrag = 6,
};

// WESetInfo and WEGetInfo selectors; the value is read from or written to *info.
enum : WESelector {
    // Hooks, each a UPP; null gives the standard behaviour back.
    weCharByteHook = 'cbyt',
    weCharToPixelHook = 'c2p ',
    weCharTypeHook = 'ctyp',
    weDrawTextHook = 'draw',
    weEraseHook = 'eras',
    weLineBreakHook = 'lbrk',
    wePixelToCharHook = 'p2c ',
    weScrollProc = 'scrl',
    weWordBreakHook = 'wbrk',
    // The port the engine draws in (GrafPtr).
    wePort = 'port',
};

// WEPixelToChar's edges.
enum : SInt8 {
    kWELeadingEdge = -1,
    kWETrailingEdge = 0,
};

// Hooks. Widths are 16.16 fixed point where the type says Fixed. The text drawing hook draws
// at the port's pen. The pixel-to-character hook answers the byte offset hit by *ioWidth from
// the run's start, sets *ioWidth to -1.0 (0xFFFF0000) when the hit lies in the run and
// otherwise leaves the width that is left over. The line-break hook is asked where the line
// starting at the run's text breaks: *ioOffset is non-zero on entry for the line's first run
// and comes back as the break's offset from text; it answers smBreakOverflow when the
// run [start, end) fits in *ioWidth (which it lessens). The word-break hook puts the word
// around offset into breaks[0]. The drawing and scroll hooks' statuses are not used.
typedef OSStatus (*WEDrawTextProcPtr)(const char* text, long length, Fixed slop,
                                      JustStyleCode styleRunPosition, WEReference we);
typedef short (*WECharToPixelProcPtr)(const char* text, long length, Fixed slop, long offset,
                                      short direction, JustStyleCode styleRunPosition, short hPos,
                                      WEReference we);
typedef long (*WEPixelToCharProcPtr)(const char* text, long length, Fixed slop, Fixed* ioWidth,
                                     signed char* outEdge, JustStyleCode styleRunPosition,
                                     Fixed hPos, WEReference we);
typedef short (*WECharByteProcPtr)(const char* text, short offset, ScriptCode script,
                                   WEReference we);
typedef short (*WECharTypeProcPtr)(const char* text, short offset, ScriptCode script,
                                   WEReference we);
typedef void (*WEWordBreakProcPtr)(const char* text, short length, short offset, signed char edge,
                                   OffPair* breaks, ScriptCode script, WEReference we);
typedef StyledLineBreakCode (*WELineBreakProcPtr)(const char* text, long length, long start,
                                                  long end, Fixed* ioWidth, long* ioOffset,
                                                  WEReference we);
// Called after every scroll, the destination already moved.
typedef OSStatus (*WEScrollProcPtr)(WEReference we);
// Erases behind the text; without one, EraseRect with the port's background.
typedef void (*WEEraseProcPtr)(const Rect* r, WEReference we);

// Procedures are called directly here, so a UPP is the procedure itself.
typedef WEDrawTextProcPtr WEDrawTextUPP;
typedef WECharToPixelProcPtr WECharToPixelUPP;
typedef WEPixelToCharProcPtr WEPixelToCharUPP;
typedef WECharByteProcPtr WECharByteUPP;
typedef WECharTypeProcPtr WECharTypeUPP;
typedef WEWordBreakProcPtr WEWordBreakUPP;
typedef WELineBreakProcPtr WELineBreakUPP;
typedef WEScrollProcPtr WEScrollUPP;
typedef WEEraseProcPtr WEEraseUPP;
inline WEDrawTextUPP NewWEDrawTextUPP(WEDrawTextProcPtr proc) { return proc; }
inline WECharToPixelUPP NewWECharToPixelUPP(WECharToPixelProcPtr proc) { return proc; }
inline WEPixelToCharUPP NewWEPixelToCharUPP(WEPixelToCharProcPtr proc) { return proc; }
inline WECharByteUPP NewWECharByteUPP(WECharByteProcPtr proc) { return proc; }
inline WECharTypeUPP NewWECharTypeUPP(WECharTypeProcPtr proc) { return proc; }
inline WEWordBreakUPP NewWEWordBreakUPP(WEWordBreakProcPtr proc) { return proc; }
inline WELineBreakUPP NewWELineBreakUPP(WELineBreakProcPtr proc) { return proc; }
inline WEScrollUPP NewWEScrollUPP(WEScrollProcPtr proc) { return proc; }
inline WEEraseUPP NewWEEraseUPP(WEEraseProcPtr proc) { return proc; }
inline void DisposeWEDrawTextUPP(WEDrawTextUPP) {}
inline void DisposeWECharToPixelUPP(WECharToPixelUPP) {}
inline void DisposeWEPixelToCharUPP(WEPixelToCharUPP) {}
inline void DisposeWECharByteUPP(WECharByteUPP) {}
inline void DisposeWECharTypeUPP(WECharTypeUPP) {}
inline void DisposeWEWordBreakUPP(WEWordBreakUPP) {}
inline void DisposeWELineBreakUPP(WELineBreakUPP) {}
inline void DisposeWEScrollUPP(WEScrollUPP) {}
inline void DisposeWEEraseUPP(WEEraseUPP) {}

// Life. WENew draws nothing; paramErr for null arguments, memFullErr.
OSErr WENew(const LongRect* destRect, const LongRect* viewRect, OptionBits features,
            WEReference* outWE);
void WEDispose(WEReference we);

// Text. WEInsert replaces the selection with the bytes and leaves the caret after them,
// leaving out a first byte that stands alone at their end (it would take the byte after
// it); WEDelete removes the selection. Both answer weReadOnlyErr when read-only, paramErr for a
// style scrap or soup. WEGetText's handle belongs to the engine and holds exactly the text
// until the next change. WEGetChar answers the byte at the offset, 0 outside the text.
OSErr WEInsert(const void* textPtr, long textLength, StScrpHandle hStyles, WESoupHandle hSoup,
               WEReference we);
OSErr WEDelete(WEReference we);
Handle WEGetText(WEReference we);
long WEGetTextLength(WEReference we);
SInt16 WEGetChar(long offset, WEReference we);
// The byte type (smSingleByte, smFirstByte, smLastByte) and character type of the byte at
// the offset, through the hooks.
SInt16 WECharByte(long offset, WEReference we);
SInt16 WECharType(long offset, WEReference we);
// The word around the offset (the character after it for kWELeadingEdge, before it for
// kWETrailingEdge), through the word-break hook.
void WEFindWord(long offset, SInt8 edge, long* wordStart, long* wordEnd, WEReference we);

// Finds the key in [rangeStart, rangeEnd) (clamped into the text): forward the leftmost
// match, backward the rightmost, that keeps characters whole and, with kFindWholeWords, is
// whole words by WEFindWord. The options (TextSearch.h) fold case and diacritics through
// the script's routines and, with kFindIgnorable, pass over blanks, line ends, most ASCII
// punctuation, the full-width space and pictograms in the text. noErr with the match's
// offsets (either pointer may be null); paramErr for no key, an empty one or a range that
// ends before it starts; weInvalidTextEncodingErr for a script above 31 or not enabled;
// weTextNotFoundErr.
OSStatus WEFind(bool backward, const char* key, long keyLength, ScriptCode script,
                unsigned long options, long rangeStart, long rangeEnd, long* matchStart,
                long* matchEnd, WEReference we);

// Selection. Offsets are clamped into the text and moved to the start of the character that
// holds them; the end given last is the one shift-keys and shift-clicks move.
void WESetSelection(long selStart, long selEnd, WEReference we);
void WEGetSelection(long* selStart, long* selEnd, WEReference we);
// Scrolls the selection's moving end into view (with weFAutoScroll).
void WESelView(WEReference we);

// Input. WEKey: characters are typed (a first byte waits for its last byte), Return and Tab
// insert themselves; backspace (0x08) and forward delete (0x7F) remove the selection or one
// character, with option a word, with command to the line's edge; the arrows (0x1C-0x1F)
// move by character and line, with option by word and paragraph, with command to the line's
// or the text's edge, with shift extending the selection; home, end, page up and page down
// (0x01, 0x04, 0x0B, 0x0C) scroll without moving the selection.
void WEKey(SInt16 key, EventModifiers modifiers, WEReference we);
// A press at hitPt (the port's coordinates) at clickTime (ticks): a click places the caret, a
// second within GetDblTime of the last release on the same offset selects a word, a third a
// line; shift extends the selection from its fixed end. The engine follows the mouse until
// the release, extending the selection by the click's unit and scrolling (with
// weFAutoScroll) while the mouse is outside the view. With weFDragAndDrop, a press on the
// selected text that moves before the release drags the selection instead (TrackDrag), and
// one that does not places the caret.
void WEClick(Point hitPt, EventModifiers modifiers, UInt32 clickTime, WEReference we);
// Blinks the caret; *maxSleep is the number of ticks until it must blink again.
void WEIdle(UInt32* maxSleep, WEReference we);
// An active engine shows its selection and caret and takes inline input.
void WEActivate(WEReference we);
void WEDeactivate(WEReference we);
Boolean WEIsActive(WEReference we);

// Drawing and scrolling. WEUpdate draws what lies in the region (the port's coordinates), or
// the whole view for null. WEScroll moves the destination by the offsets (positive moves
// the text right and down), redraws and calls the scroll hook.
void WEUpdate(RgnHandle updateRgn, WEReference we);
void WEScroll(long hOffset, long vOffset, WEReference we);

// Rectangles. Setting one neither lays out nor draws; WECalText lays the whole text out
// again for the destination's width.
void WESetViewRect(const LongRect* viewRect, WEReference we);
void WEGetViewRect(LongRect* viewRect, WEReference we);
void WESetDestRect(const LongRect* destRect, WEReference we);
void WEGetDestRect(LongRect* destRect, WEReference we);
void WEOffsetLongRect(LongRect* r, long hOffset, long vOffset);
OSErr WECalText(WEReference we);

// Lines. WEGetHeight is the height of lines startLine up to (not including) endLine, the
// indexes clamped into the text; WEGetMaxLineWidth the width of the widest line.
long WEGetHeight(long startLine, long endLine, WEReference we);
long WEGetMaxLineWidth(WEReference we);
long WEOffsetToLine(long offset, WEReference we);
void WEGetLineRange(long lineIndex, long* lineStart, long* lineEnd, WEReference we);
long WECountLines(WEReference we);

// Style: one style for the whole text, whatever the selection; a change lays the text out
// again, redraws it and is not an undo step. WEGetStyle fills the record.
OSErr WESetStyle(WEStyleMode mode, const TextStyle* style, WEReference we);
void WEGetStyle(TextStyle* style, WEReference we);

// Features; see the feature numbers above.
SInt16 WEFeatureFlag(SInt16 feature, SInt16 action, WEReference we);

// Hooks and the port (the selectors above); weUndefinedSelectorErr for any other selector.
OSErr WESetInfo(WESelector selector, const void* info, WEReference we);
OSErr WEGetInfo(WESelector selector, void* info, WEReference we);
// The caller's own values by tag; WEGetUserInfo answers weUndefinedSelectorErr for a tag
// never set.
OSErr WESetUserInfo(WESelector tag, SRefCon userInfo, WEReference we);
OSErr WEGetUserInfo(WESelector tag, SRefCon* userInfo, WEReference we);
OSErr WERemoveUserInfo(WESelector tag, WEReference we);

// Undo and redo. Typing, and deleting by keys, that continue each other make one step.
// Level 1 is the step the next undo takes back, 2 the one before it; -1 the step the next
// redo does again. *actionKind is weAKNone where there is no such step.
OSErr WEUndo(WEReference we);
OSErr WERedo(WEReference we);
OSErr WEGetIndUndoInfo(SInt32 undoLevel, WEActionKind* actionKind, WEReference we);
void WEClearUndo(WEReference we);
// 'undo', 'redo', 'cut ', 'copy', 'past', 'clea' and 'sall'; eventNotHandledErr for others.
OSStatus WEProcessHICommand(const HICommand* command, WEReference we);

// The clipboard (the Scrap Manager's current scrap, flavour 'TEXT'). weEmptySelectionErr for
// an empty selection, weReadOnlyErr for cut and paste while read-only, the scrap's status
// when it holds no text.
OSErr WECut(WEReference we);
OSErr WECopy(WEReference we);
OSErr WEPaste(WEReference we);
Boolean WECanPaste(WEReference we);

// Drag and drop. WECanAcceptDrag: whether the engine takes the drag, which needs
// weFDragAndDrop, an engine that is not read-only and text in the drag. WETrackDrag shows a caret
// where a drop would put the text while the mouse is over the view (on entering and within),
// and takes it away on leaving. WEReceiveDrag puts the drag's text at the offset under the
// mouse, selected, as one undo step (weAKDrag), and tells the drag what it did
// (SetDragDropAction): the engine's own drag, dropped without the option key, moves the
// selection there (a drop inside the selection changes nothing and is not taken); any other
// drag is copied in. dragNotAcceptedErr for what the engine does not take.
Boolean WECanAcceptDrag(DragRef drag, WEReference we);
OSErr WETrackDrag(DragTrackingMessage message, DragRef drag, WEReference we);
OSErr WEReceiveDrag(DragRef drag, WEReference we);

// Inline input. Once installed, kEventTextInputUpdateActiveInputArea and
// kEventTextInputUnicodeForKeyEvent that reach the application target go to the active
// engine (the one activated last): the input method's unconfirmed text stands in the text,
// underlined, until it is confirmed, then it is typed; a key's text is typed, or its key
// handed to WEKey. Events arrive there from the user focus when nothing before took them.
// Deactivating an engine confirms what it was showing.
OSStatus WEInstallTSMHandlers();
OSStatus WERemoveTSMHandlers();
