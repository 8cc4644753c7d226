/*
 * Shows the current pictogram set as a grid of cells and turns a press into the code of the glyph
 * under it. Drawing, hit testing and scrolling all take their numbers from CurrentGrid, worked out
 * afresh from the view's bounds and the set, so they agree after a resize or a change of set. The
 * state kept between calls is the first visible row.
 */
#include "Memo/MemoPad/QV_MemoPalette.h"

#include <algorithm>

#include "Memo/MemoPad/QV_MemoViewClass.h"
#include "Memo/MemoPad/QV_MemoViewPort.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"

namespace {

constexpr RGBColor kBackground{0xEEEE, 0xEEEE, 0xEEEE};
// The margin that centres a glyph in its cell: (18 - 16) / 2 = 1 pixel on each side.
constexpr int kInset = (QV_MemoPalette::kCell - QV_MemoPalette::kGlyph) / 2;

int setCount() {
    if (!gSpecialChars) return 0;
    const QV_SpecCode* list = nullptr;
    return gSpecialChars->GetCodeList(list);
}

}  // namespace

QV_MemoPalette* QV_MemoPalette::Create(HIViewRef parent, const HIRect& frame) {
    return QV_MakeMemoView<QV_MemoPalette>(parent, frame);
}

// A view 200 wide and 54 high has 11 columns and shows 3 rows; 100 glyphs then need (100 + 10) /
// 11 = 10 rows, the last one partly filled. At least one column is kept, so the division cannot be
// by zero in a very narrow view.
QV_MemoPalette::Grid QV_MemoPalette::CurrentGrid() {
    const CGRect bounds = Bounds();
    Grid grid;
    grid.count = setCount();
    grid.columns = std::max(1, static_cast<int>(bounds.size.width) / kCell);
    grid.rows = (grid.count + grid.columns - 1) / grid.columns;
    grid.shownRows = std::max(1, static_cast<int>(bounds.size.height) / kCell);
    return grid;
}

void QV_MemoPalette::SetChanged() { ScrollTo(std::min(mFirstRow, ScrollExtent().maximum)); }

int QV_MemoPalette::CodeAt(CGPoint point) {
    const Grid grid = CurrentGrid();
    // Tested before the casts, which cut toward zero and would put -0.5 in cell 0.
    if (point.x < 0 || point.y < 0) return 0;
    const int column = static_cast<int>(point.x) / kCell;
    const int row = static_cast<int>(point.y) / kCell;
    if (column >= grid.columns || row >= grid.shownRows) return 0;
    // With 11 columns and first row 2, the cell at row 1, column 4 is index 37. An index below the
    // count also means there is a set, so the pointer can be used after the check.
    const int index = (mFirstRow + row) * grid.columns + column;
    if (index >= grid.count) return 0;
    const QV_SpecCode* list = nullptr;
    gSpecialChars->GetCodeList(list);
    return list[index].code;
}

void QV_MemoPalette::Draw(RgnHandle, CGContextRef) {
    const QV_FocusWindow focus(GetWindowRef());
    const QV_SaveBackQD background(true);
    const Rect area = QV_MemoViewPortRect(GetControl());
    RGBForeColor(&kBackground);
    PaintRect(&area);
    const Grid grid = CurrentGrid();
    // Whole cells only, so nothing is drawn outside the view.
    for (int row = 0; row < grid.shownRows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const int index = (mFirstRow + row) * grid.columns + column;
            // Indexes grow from cell to cell, so the first one past the end finishes the drawing.
            // With no set the count is 0 and this returns before the set is used.
            if (index >= grid.count) return;
            const auto top = static_cast<short>(area.top + row * kCell + kInset);
            const auto left = static_cast<short>(area.left + column * kCell + kInset);
            const Rect cell{.top = top,
                            .left = left,
                            .bottom = static_cast<short>(top + kGlyph),
                            .right = static_cast<short>(left + kGlyph)};
            gSpecialChars->DrawIndSpecChar(index, cell);
        }
    }
}

OSStatus QV_MemoPalette::ControlClick(CGPoint point, UInt32, UInt32, ControlRef) {
    const int code = CodeAt(point);
    if (code != 0 && mChosen) mChosen(code);
    return noErr;
}

// The maximum is the last first row that still fills the view: 10 rows with 3 shown give 7.
QV_MemoScrollable::Extent QV_MemoPalette::ScrollExtent() {
    const Grid grid = CurrentGrid();
    return Extent{
        .maximum = std::max(0, grid.rows - grid.shownRows), .page = grid.shownRows, .line = 1};
}

// Only the lower end is held here; SetChanged and the scroll bar limit the upper end before
// calling.
void QV_MemoPalette::ScrollTo(SInt32 position) {
    mFirstRow = std::max<SInt32>(0, position);
    Invalidate();
}
