// The engine's one style and the metrics of its font.

#include <algorithm>

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

SInt32 TextEngine::lineHeight() const {
    return std::max(1, metrics.ascent + metrics.descent + metrics.leading);
}

void TextEngine::measureStyle() {
    PortFocus focus(*this);
    metrics = FontInfo{};
    if (focus.ready()) GetFontInfo(&metrics);
}

}  // namespace qvplat

OSErr WESetStyle(WEStyleMode mode, const TextStyle* style, WEReference we) {
    if (!we || !style) return paramErr;
    TextStyle changed = we->style;
    if (mode & weDoFont) changed.tsFont = style->tsFont;
    if (mode & weDoFace) changed.tsFace = style->tsFace;
    if (mode & weDoSize) changed.tsSize = style->tsSize;
    if (mode & weDoColor) changed.tsColor = style->tsColor;
    we->style = changed;
    we->measureStyle();
    we->breaksChanged();
    we->widthsChanged();
    we->recalculate();
    we->damage.addAll();
    we->flush();
    return noErr;
}

void WEGetStyle(TextStyle* style, WEReference we) {
    if (we && style) *style = we->style;
}
