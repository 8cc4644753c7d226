#pragma once
// Widths of texts already measured, by text style and bytes. Measuring lays a text out with
// Pango, tens of microseconds even for a word, and callers measure the same pieces again and
// again (a pictogram-aware measurer asks for each pictogram's two bytes; an editor measures
// its lines on every change). The fonts do not change while the program runs, so a width
// stays true; the cache forgets everything when it is full. Private to Platform/.

#include <span>

#include "Platform/Graphics/FontDescriptions.h"

namespace qvplat {

int cachedTextWidth(std::span<const UInt8> bytes, const TextStyle& style);

}  // namespace qvplat
