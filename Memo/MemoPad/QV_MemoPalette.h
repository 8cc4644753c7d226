#pragma once
// The palette of the current carrier's pictograms: the set's glyphs in rows of cells, in the
// order of the set's code list, as many to a row as the view is wide, scrolled by rows. A
// press on a glyph chooses its pictogram: `mChosen` gets its code. With no set the palette
// is empty.

#include <functional>

#include "Memo/MemoPad/QV_MemoScrollBar.h"
#include "QV_Lib/Events/QV_View.h"

class QV_MemoPalette : public QV_View, public QV_MemoScrollable {
public:
    static constexpr ControlKind kKind{'QVMM', 'pict'};
    // Each glyph is drawn as a square of kGlyph pixels inside a cell of kCell.
    static constexpr int kCell = 18;
    static constexpr int kGlyph = 16;

    static CFStringRef ClassID() { return CFSTR("com.quenvar.memo.palette"); }
    // Made inside `parent` at `frame`, which owns it; null when it cannot be made.
    static QV_MemoPalette* Create(HIViewRef parent, const HIRect& frame);

    explicit QV_MemoPalette(ControlRef control) : QV_View(control) {}

    // The set changed: back within the rows there are, and drawn again.
    void SetChanged();
    // The code of the glyph at the point of the view, 0 for none.
    int CodeAt(CGPoint point);

    ControlKind GetKind() override { return kKind; }
    void Draw(RgnHandle region, CGContextRef context) override;
    OSStatus ControlClick(CGPoint point, UInt32 modifiers, UInt32 clickCount,
                          ControlRef control) override;

    Extent ScrollExtent() override;
    SInt32 ScrollPosition() override { return mFirstRow; }
    void ScrollTo(SInt32 position) override;

    std::function<void(int code)> mChosen;

private:
    struct Grid {
        int count = 0;
        int columns = 1;
        int rows = 0;
        int shownRows = 1;
    };
    Grid CurrentGrid();

    SInt32 mFirstRow = 0;
};
