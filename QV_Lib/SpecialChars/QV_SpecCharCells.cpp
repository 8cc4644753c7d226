// Where a pictogram's image lies in its set's glyph sheet.

#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace {

Rect cellRect(int index) {
    const int top = kSpecCharCellPitch * (index / kSpecCharSheetColumns) + 1;
    const int left = kSpecCharCellPitch * (index % kSpecCharSheetColumns) + 1;
    return Rect{.top = static_cast<short>(top),
                .left = static_cast<short>(left),
                .bottom = static_cast<short>(top + kSpecCharCellSide),
                .right = static_cast<short>(left + kSpecCharCellSide)};
}

}  // namespace

bool QV_SpecialChars::GetIndSpecCharRect(int index, Rect& rect) const {
    rect = Rect{};
    if (!mCharSet || index < 0 || index >= mCharSet->count) return false;
    rect = cellRect(index);
    return true;
}

bool QV_SpecialChars::GetSpecCharRect(int code, Rect& rect) const {
    return GetIndSpecCharRect(GetSpecCharIndex(code), rect);
}
