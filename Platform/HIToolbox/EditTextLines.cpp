// How an edit text's shown text is laid out, for its drawing and its clicks alike: lines that
// end where the text has a line end (one line in a single-line field), each as high as the
// field's font sets a line and measured from its own start. Lines are not wrapped: what goes
// past the field's right edge is cut off.

#include <algorithm>
#include <cmath>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/EditText.h"

namespace qvplat {
namespace {

bool isLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

CGFloat lineHeightOf(ThemeFontID font) {
    Point size{};
    GetThemeTextDimensions(CFSTR("Ag"), font, kThemeStateActive, false, &size, nullptr);
    return size.v;
}

CGFloat widthOf(std::u16string_view text, ThemeFontID font) {
    if (text.empty()) return 0;
    Owned<CFStringRef> string(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size())));
    Point size{};
    GetThemeTextDimensions(string.get(), font, kThemeStateActive, false, &size, nullptr);
    return size.h;
}

}  // namespace

std::vector<TextSpan> EditText::lines() const {
    const std::u16string shown = shownText();
    std::vector<TextSpan> found;
    std::size_t start = 0;
    for (std::size_t at = 0; !singleLine && at < shown.size(); ++at) {
        if (!isLineEnd(shown[at])) continue;
        found.push_back(TextSpan{start, at});
        start = at + 1;
    }
    found.push_back(TextSpan{start, shown.size()});
    return found;
}

std::size_t EditText::lineOf(std::size_t units) const {
    const std::vector<TextSpan> all = lines();
    for (std::size_t line = 0; line + 1 < all.size(); ++line) {
        if (units <= all[line].end) return line;
    }
    return all.size() - 1;
}

CGFloat EditText::shownWidth(std::size_t units) const {
    const TextSpan line = lines()[lineOf(units)];
    const std::u16string shown = shownText();
    return widthOf(std::u16string_view(shown).substr(line.start, units - line.start), font());
}

HIRect EditText::lineBox(std::size_t line, const HIRect& textBox) const {
    const CGFloat height = lineHeightOf(font());
    const CGFloat top = singleLine
                            ? std::round(textBox.origin.y + (textBox.size.height - height) / 2)
                            : textBox.origin.y + 2 + height * static_cast<CGFloat>(line);
    return HIRect{{textBox.origin.x, top}, {textBox.size.width, height}};
}

// Shown text and text have the same boundaries: a bullet stands for each unit of a password.
std::size_t EditText::offsetAt(HIPoint point, const HIRect& textBox) const {
    const std::vector<TextSpan> all = lines();
    std::size_t line = 0;
    auto below = [&](std::size_t each) {
        const HIRect box = lineBox(each, textBox);
        return point.y >= box.origin.y + box.size.height;
    };
    while (line + 1 < all.size() && below(line)) ++line;
    const CGFloat x = point.x - textBox.origin.x;
    std::size_t best = all[line].start;
    CGFloat bestDistance = std::abs(x);
    for (std::size_t at = best; at < all[line].end;) {
        at = std::min(nextBoundary(at), all[line].end);
        const CGFloat distance = std::abs(shownWidth(at) - x);
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace qvplat
