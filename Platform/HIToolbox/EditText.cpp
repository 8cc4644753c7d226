// The edit text's content: Unicode text measured in the bytes of its Mac Japanese form, which
// the maximum, the selection offsets and the text data are counted in.

#include "Platform/HIToolbox/EditText.h"

#include <algorithm>

#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The units of the character that starts at `at`: a surrogate pair is one character.
std::size_t characterUnits(std::u16string_view text, std::size_t at) {
    return at + 1 < text.size() && isHighSurrogate(text[at]) && isLowSurrogate(text[at + 1]) ? 2
                                                                                             : 1;
}

// A character that Mac Japanese has no code for stands in its text as one byte, '?'.
std::string macJapanese(std::u16string_view text) {
    CFStringRef string = CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(text.size()));
    const CFRange all{0, static_cast<CFIndex>(text.size())};
    CFIndex needed = 0;
    CFStringGetBytes(string, all, kCFStringEncodingMacJapanese, '?', false, nullptr, 0, &needed);
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    CFStringGetBytes(string, all, kCFStringEncodingMacJapanese, '?', false,
                     reinterpret_cast<UInt8*>(bytes.data()), needed, nullptr);
    CFRelease(string);
    return bytes;
}

std::size_t byteLength(std::u16string_view text) { return macJapanese(text).size(); }

}  // namespace

EditText::EditText(View& view) : view_(&view) { view.setDrawingOutset(kFocusRingOutset); }

EditText* EditText::of(HIViewRef view) {
    return static_cast<EditText*>(HIObjectDynamicCast(view, classID()));
}

void EditText::setText(std::u16string_view text) {
    closeInputArea();
    replace(TextSpan{0, text_.size()}, text);
}

std::size_t EditText::replace(TextSpan span, std::u16string_view text) {
    span.end = std::min(span.end, text_.size());
    span.start = std::min(span.start, span.end);
    const std::size_t kept = byteLength(text_) - byteLength(std::u16string_view(text_).substr(
                                                     span.start, span.length()));
    std::size_t room = kControlEditTextMaxBytes > kept ? kControlEditTextMaxBytes - kept : 0;
    std::size_t fits = 0;
    while (fits < text.size()) {
        std::size_t units = characterUnits(text, fits);
        std::size_t bytes = byteLength(text.substr(fits, units));
        if (bytes > room) break;
        room -= bytes;
        fits += units;
    }
    text_.replace(span.start, span.length(), text.substr(0, fits));
    selection_ = TextSpan{span.start + fits, span.start + fits};
    changed();
    return fits;
}

void EditText::select(TextSpan span) {
    auto boundary = [this](std::size_t at) {
        at = std::min(at, text_.size());
        // The second unit of a surrogate pair is inside its character.
        return at > 0 && at < text_.size() && isLowSurrogate(text_[at]) &&
                       isHighSurrogate(text_[at - 1])
                   ? at - 1
                   : at;
    };
    std::size_t start = boundary(span.start), end = boundary(span.end);
    selection_ = TextSpan{std::min(start, end), std::max(start, end)};
    view_->setNeedsDisplay(view_->bounds());
}

void EditText::compose(std::u16string_view text, std::size_t fixed, std::vector<InlinePart> parts,
                       std::size_t caret) {
    TextSpan area = composing_ ? inputArea_ : selection_;
    std::size_t fits = replace(area, text);
    if (fixed >= fits) return closeInputArea();
    composing_ = true;
    inputArea_ = TextSpan{area.start + fixed, area.start + fits};
    auto intoArea = [&](std::size_t offset) { return std::clamp(offset, fixed, fits) - fixed; };
    for (InlinePart& part : parts) {
        part.span = TextSpan{intoArea(part.span.start), intoArea(part.span.end)};
    }
    inputParts_ = std::move(parts);
    std::size_t at = inputArea_.start + intoArea(caret);
    selection_ = TextSpan{at, at};
}

void EditText::closeInputArea() {
    composing_ = false;
    inputArea_ = TextSpan{};
    inputParts_.clear();
    view_->setNeedsDisplay(view_->bounds());
}

std::string EditText::bytes() const { return macJapanese(text_); }

std::size_t EditText::bytesBefore(std::size_t units) const {
    return byteLength(std::u16string_view(text_).substr(0, std::min(units, text_.size())));
}

std::size_t EditText::unitsAt(std::size_t byteOffset) const {
    std::size_t units = 0, bytes = 0;
    while (units < text_.size()) {
        std::size_t length = characterUnits(text_, units);
        bytes += byteLength(std::u16string_view(text_).substr(units, length));
        if (bytes > byteOffset) break;
        units += length;
    }
    return units;
}

std::size_t EditText::previousBoundary(std::size_t units) const {
    if (units == 0) return 0;
    return units >= 2 && isLowSurrogate(text_[units - 1]) && isHighSurrogate(text_[units - 2])
               ? units - 2
               : units - 1;
}

std::size_t EditText::nextBoundary(std::size_t units) const {
    if (units >= text_.size()) return text_.size();
    return units + characterUnits(text_, units);
}

void EditText::validate() {
    if (validation) validation(view_);
}

void EditText::changed() { view_->setNeedsDisplay(view_->bounds()); }

}  // namespace qvplat
