#pragma once
// The record behind WEReference: one engine's text, lines, selection, undo, hooks, geometry
// and drawing state. The calls of each concept live in their own file (TextEngine for life,
// geometry and settings, Editing, LineLayout, LineMeasure, Characters, Selection, Keys,
// Clicks, Caret, Drawing, Scrolling, UndoCalls, Clipboard, DragAndDrop, InlineInput). Private to
// Platform/.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/WASTE/Damage.h"
#include "Platform/WASTE/Hooks.h"
#include "Platform/WASTE/LineTable.h"
#include "Platform/WASTE/TextStorage.h"
#include "Platform/WASTE/Undo.h"
#include "Platform/WASTE/WASTE.h"

namespace qvplat {

// The input method's unconfirmed text standing in the text: [start, start + length), with
// the stretches it asked to show (offsets from start).
struct MarkedRange {
    SInt32 start = 0;
    SInt32 end = 0;
    SInt16 hilite = kTSMHiliteRawText;
};

struct MarkedText {
    bool active = false;
    SInt32 start = 0;
    SInt32 length = 0;
    // What the input replaced when it began, and the selection then: the undo step of the
    // confirmed text takes them.
    std::string replaced;
    SelectionRange before;
    std::vector<MarkedRange> ranges;
};

// A stretch of one line handed to the pixel and drawing hooks.
struct LineRun {
    SInt32 start = 0;
    SInt32 end = 0;
    JustStyleCode position = onlyStyleRun;
};

class TextEngine {
public:
    // Life (TextEngine.cpp). The engine draws in the port current at its creation.
    static OSErr create(const LongRect& dest, const LongRect& view, OptionBits features,
                        TextEngine** out);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    TextStorage text;
    LineTable lines;
    Hooks hooks{this};
    UndoStack undo;
    MarkedText marked;
    Damage damage;
    std::map<WESelector, SRefCon> userInfo;

    // Geometry and settings (TextEngine.cpp).
    LongRect dest{};
    LongRect view{};
    CGrafPtr port = nullptr;
    // The view as a QuickDraw rectangle of the port.
    Rect viewBounds() const;
    bool wraps() const { return wraps_; }
    // A destination given with its right edge at 32767 or more does not wrap, wherever
    // scrolling takes it.
    void setDest(const LongRect& r) {
        dest = r;
        wraps_ = r.right < kNoWrapEdge;
    }
    SInt32 wrapWidth() const { return dest.right - dest.left; }
    bool feature(SInt16 number) const { return (features_ >> number) & 1; }
    SInt16 setFeature(SInt16 number, SInt16 action);
    bool readOnly() const { return feature(weFReadOnly); }

    // Style (Style.cpp): the one style, and its font's metrics measured in the port.
    TextStyle style{};
    FontInfo metrics{};
    SInt32 lineHeight() const;
    void measureStyle();

    // Editing (Editing.cpp). `replace` changes the text, the lines and the marked text's
    // place and asks for the redrawing; `edit` also records the undo step and selects: the
    // caret after the bytes, or `after`, which redoing the step selects again.
    OSErr replace(SInt32 start, SInt32 end, std::string_view bytes);
    OSErr edit(SInt32 start, SInt32 end, std::string_view bytes, WEActionKind kind);
    OSErr edit(SInt32 start, SInt32 end, std::string_view bytes, WEActionKind kind,
               SelectionRange after);
    // Types the bytes over the selection, one typing step with what came just before.
    OSErr type(std::string_view bytes);
    // Deletes the selection, or the stretch a delete key takes with an empty one.
    OSErr deleteByKey(SInt32 start, SInt32 end);

    // Layout (LineLayout.cpp): lines of the whole text, or again around a change of
    // [start, oldEnd) to [start, newEnd), asking for the redrawing of the lines laid out
    // (and of all below them when their number changed).
    void layoutAll();
    void relayout(SInt32 start, SInt32 oldEnd, SInt32 newEnd);
    // WECalText: what a change the engine did not see (a hook's rules) could have changed is
    // laid out again; with the standard hooks only what changed since the last layout.
    void recalculate();
    // A change of width, style, port or hooks makes the breaks or the widths stale.
    void breaksChanged() { breaksCurrent_ = false; }
    void widthsChanged() { widthsCurrent_ = false; }

    // Lines and pixels (LineMeasure.cpp), in the destination's coordinates from its top-left.
    SInt32 lineEnd(SInt32 line) const;
    // The end of the line's characters, before its return.
    SInt32 contentEnd(SInt32 line);
    SInt32 lineTop(SInt32 line) const { return dest.top + line * lineHeight(); }
    SInt32 lineAtV(SInt32 v) const;
    std::vector<LineRun> runsOf(SInt32 line);
    SInt32 xOf(SInt32 line, SInt32 offset);
    SInt32 offsetAtX(SInt32 line, SInt32 x, SInt8* edge);
    // The offset nearest the point of the port (the view's coordinates).
    SInt32 offsetAtPoint(Point point, SInt8* edge);

    // Characters (Characters.cpp), through the byte-type and word-break hooks.
    SInt32 characterLength(SInt32 at);
    SInt32 characterStart(SInt32 offset);
    SInt32 previousCharacter(SInt32 offset);
    SInt16 byteTypeAt(SInt32 offset);
    SInt16 characterTypeAt(SInt32 offset);
    std::pair<SInt32, SInt32> wordAt(SInt32 offset, SInt8 edge);
    // A character start at or before `offset` and not before `floor`, itself a start.
    SInt32 boundaryBefore(SInt32 offset, SInt32 floor) const;
    // The last character start at or before `target` and after `floor` (a start), or the
    // end of the first character when none is.
    SInt32 boundaryNear(SInt32 target, SInt32 floor);
    // The bytes without a first byte standing alone at their end, which would take the
    // byte after them.
    std::string_view wholeCharacters(std::string_view bytes) const;

    // Selection (Selection.cpp). The anchor stays where a shift-key or shift-click extends
    // from; the active end moves.
    SelectionRange selection;
    SInt32 selectionStart() const { return std::min(selection.anchor, selection.active); }
    SInt32 selectionEnd() const { return std::max(selection.anchor, selection.active); }
    bool selectionEmpty() const { return selection.anchor == selection.active; }
    void select(SInt32 anchor, SInt32 active);
    // Where an up or down arrow keeps the caret, in pixels from the line's left; -1 for none.
    SInt32 goalX = -1;

    // Activation and the caret (Caret.cpp).
    bool active = false;
    bool caretShown = true;
    UInt32 caretSince = 0;
    void restartCaret();
    SInt32 caretLine();

    // Drag and drop (DragAndDrop.cpp): the drag the engine is sending, and where a drop
    // would put the text (-1 while no drag is over the view). A press on the selected text
    // starts a drag; false when it does not move before the release.
    DragRef outgoingDrag = nullptr;
    SInt32 dropOffset = -1;
    bool pressIsOnSelection(Point where);
    bool dragSelection(Point where, EventModifiers modifiers);

    // Keys (Keys.cpp) and clicks (Clicks.cpp).
    std::optional<UInt8> pendingFirstByte;
    UInt32 lastReleaseTicks = 0;
    SInt32 lastClickOffset = -1;
    SInt32 clickCount = 0;

    // Drawing (Drawing.cpp): the damage, drawn where the view shows it; and a region drawn
    // whole (null for the view).
    void flush();
    void drawArea(RgnHandle area);

    // Scrolling (Scrolling.cpp).
    void scrollBy(SInt32 h, SInt32 v);
    // With auto-scroll, brings the selection's active end into view.
    void showSelection();

    // Inline input (InlineInput.cpp): what is marked becomes typed text.
    void confirmMarkedText();

private:
    TextEngine() = default;

    static constexpr SInt32 kNoWrapEdge = 32767;
    OptionBits features_ = 0;
    bool wraps_ = true;
    bool breaksCurrent_ = false;
    bool widthsCurrent_ = false;
};

}  // namespace qvplat
