#pragma once
// A range of a text layout laid out by Pango as one line, with the style each run of glyphs
// draws in. Private to Platform/.

#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/ATSUITextLayout.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _PangoGlyphItem PangoGlyphItem;

namespace qvplat {

class ATSUILine {
public:
    // The range must lie within the layout's text.
    ATSUILine(const OpaqueATSUTextLayout& layout, TextRange range);
    ~ATSUILine();
    ATSUILine(const ATSUILine&) = delete;
    ATSUILine& operator=(const ATSUILine&) = delete;

    PangoLayoutLine* line() const;
    // Null for text no style run covers.
    const OpaqueATSUStyle* styleOf(const PangoGlyphItem& run) const;

private:
    PangoLayout* layout_;
    // Where each stretch of one style starts in the line's UTF-8 text.
    std::vector<std::pair<int, const OpaqueATSUStyle*>> styleStarts_;
};

}  // namespace qvplat
