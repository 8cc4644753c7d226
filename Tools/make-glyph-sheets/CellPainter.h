#pragma once
// Paints one cell image of a glyph sheet: a carrier's pictogram as the Unicode emoji that
// stands for it, from the installed emoji font, or a framed mark of its code.

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _PangoFontDescription PangoFontDescription;

namespace glyphsheets {

class CellPainter {
public:
    CellPainter();
    ~CellPainter();
    CellPainter(const CellPainter&) = delete;
    CellPainter& operator=(const CellPainter&) = delete;

    // Draws the emoji scaled to fit the side x side square at (left, top), centred; false,
    // drawing nothing, when the font has no glyph for it or it leaves no ink.
    bool paintEmoji(cairo_t* sheet, const std::string& utf8, int left, int top, int side);
    // A grey frame round the square, and the code's four hex digits in two rows of two.
    void paintCodeMark(cairo_t* sheet, std::uint16_t code, int left, int top, int side);

private:
    PangoFontDescription* font_;
};

}  // namespace glyphsheets
