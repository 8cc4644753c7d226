#pragma once
// The carriers' pictogram code lists: which double-byte codes each set holds, in the order of
// the set's glyph sheet (a code's position is its cell index). Constant data, shared by the
// framework and the tool that draws the sheets.

#include <cstdint>
#include <span>

struct QV_SpecCode {
    std::uint16_t code;
};

// Set numbers: 0 i-mode, 1 au, 2 J-Phone, 3 WILLCOM.
inline constexpr int kSpecCharSetCount = 4;

// The set's record: the resource id of its glyph sheet and its code list.
struct QV_SpecCharSetRecord {
    std::int32_t pictureID;
    const QV_SpecCode* codes;
    std::int32_t count;
};

// The four records in set-number order.
std::span<const QV_SpecCharSetRecord, kSpecCharSetCount> QV_SpecCharSets();

// The glyph sheet's layout: eight cells to a row in code-list order, on a 17-pixel pitch, each
// image the 15 x 15 square inside its cell's one-pixel margin.
inline constexpr int kSpecCharSheetColumns = 8;
inline constexpr int kSpecCharCellPitch = 17;
inline constexpr int kSpecCharCellSide = 15;

// The picture drawn for a code the current set does not know.
inline constexpr std::int16_t kSpecCharFallbackPictureID = 20004;
