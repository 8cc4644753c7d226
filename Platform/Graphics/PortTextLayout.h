#pragma once
// A line of Mac Japanese (Shift-JIS) bytes laid out with Pango in a port's text style, with
// every position kept as a byte offset of the original text. Two-byte characters and
// half-width kana draw with the style's wide font, other one-byte ones with its narrow font. A
// user-defined character (0xF040-0xF9FC, where carrier pictograms live) takes the width of a
// full-width character and draws nothing: the framework draws pictograms itself. Control characters
// draw nothing and take no width. Private to Platform/.

#include <cstddef>
#include <span>
#include <vector>

#include "Platform/Graphics/FontDescriptions.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace qvplat {

class PortTextLayout {
public:
    PortTextLayout(std::span<const UInt8> bytes, const TextStyle& style);
    ~PortTextLayout();
    PortTextLayout(const PortTextLayout&) = delete;
    PortTextLayout& operator=(const PortTextLayout&) = delete;

    // The advance of the whole text in pixels.
    int width() const { return carets_.back(); }
    // The distance from the text's start to the leading edge of the character holding byte
    // `offset`; the whole width at or past the end.
    int pixelAt(std::size_t offset) const { return carets_[characterAt(offset)]; }

    std::size_t characterCount() const { return byteOffsets_.size() - 1; }
    // The byte offset where character `index` starts; the byte length for the count.
    std::size_t characterStart(std::size_t index) const { return byteOffsets_[index]; }
    // The leading edge of character `index`; the width for the count.
    int caret(std::size_t index) const { return carets_[index]; }
    std::size_t byteLength() const { return byteOffsets_.back(); }
    // The index of the character that holds byte `offset`; the count at or past the end.
    std::size_t characterAt(std::size_t offset) const;

    // Draws the text with its baseline's left end at (x, baseline) in the context's current
    // source; the context's transform applies.
    void draw(cairo_t* context, double x, double baseline) const;

private:
    void measureCarets(const std::vector<int>& textIndexes);

    PangoLayout* layout_ = nullptr;
    std::vector<std::size_t> byteOffsets_;
    // The leading edge of each character in pixels, then the width.
    std::vector<int> carets_;
    int baseline_ = 0;
};

}  // namespace qvplat
