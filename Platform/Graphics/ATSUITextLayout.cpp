#include "Platform/Graphics/ATSUITextLayout.h"

#include <algorithm>
#include <cstring>

#include "Platform/Graphics/CoreGraphics.h"

using qvplat::layoutCast;
using qvplat::StyleRun;
using qvplat::TextRange;

CFTypeID OpaqueATSUTextLayout::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("ATSUTextLayout");
    return id;
}

void OpaqueATSUTextLayout::setText(const UniChar* text, TextRange range, UniCharCount totalLength) {
    text_ = text;
    textRange_ = range;
    totalLength_ = totalLength;
    std::vector<StyleRun> kept;
    for (StyleRun& run : runs_) {
        run.range.start = std::max(run.range.start, range.start);
        run.range.end = std::min(run.range.end, range.end);
        if (run.range.start < run.range.end) kept.push_back(std::move(run));
    }
    runs_ = std::move(kept);
}

std::optional<TextRange> OpaqueATSUTextLayout::resolve(UniCharArrayOffset start,
                                                       UniCharCount length) const {
    if (start == kATSUFromTextBeginning) start = textRange_.start;
    if (start < textRange_.start || start > textRange_.end) return std::nullopt;
    if (length == kATSUToTextEnd) length = textRange_.end - start;
    if (length > textRange_.end - start) return std::nullopt;
    return TextRange{.start = start, .end = start + length};
}

void OpaqueATSUTextLayout::setRunStyle(ATSUStyle style, TextRange range) {
    std::vector<StyleRun> runs;
    for (StyleRun& run : runs_) {
        if (run.range.start < range.start)
            runs.push_back({{run.range.start, std::min(run.range.end, range.start)}, run.style});
        if (run.range.end > range.end)
            runs.push_back({{std::max(run.range.start, range.end), run.range.end}, run.style});
    }
    if (range.start < range.end) runs.push_back({range, qvplat::Owned<ATSUStyle>::retained(style)});
    std::sort(runs.begin(), runs.end(),
              [](const StyleRun& a, const StyleRun& b) { return a.range.start < b.range.start; });
    runs_ = std::move(runs);
}

const OpaqueATSUStyle* OpaqueATSUTextLayout::styleAt(UniCharArrayOffset offset) const {
    for (const StyleRun& run : runs_) {
        if (run.range.start <= offset && offset < run.range.end) return run.style.get();
    }
    return nullptr;
}

namespace qvplat {

OpaqueATSUTextLayout* layoutCast(ATSUTextLayout ref) {
    // The record's static typeID() hides the object's own: ask the object.
    return ref && qvplat::asObject(ref)->typeID() == OpaqueATSUTextLayout::typeID() ? ref : nullptr;
}

}  // namespace qvplat

OSStatus ATSUCreateTextLayout(ATSUTextLayout* outLayout) {
    if (!outLayout) return paramErr;
    *outLayout = OpaqueATSUTextLayout::create();
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout) {
    if (!layoutCast(layout)) return kATSUInvalidTextLayoutErr;
    layout->release();
    return noErr;
}

// The context is the only control: a pointer, so its value has a pointer's size (a 32-bit
// platform's 4 bytes would cut it).
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count,
                               const ATSUAttributeTag tags[], const ByteCount sizes[],
                               const ATSUAttributeValuePtr values[]) {
    OpaqueATSUTextLayout* record = layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (count > 0 && (!tags || !sizes || !values)) return paramErr;
    for (ItemCount i = 0; i < count; ++i) {
        if (tags[i] != kATSUCGContextTag) return kATSUInvalidAttributeTagErr;
        if (sizes[i] != sizeof(CGContextRef)) return kATSUInvalidAttributeSizeErr;
        if (!values[i]) return paramErr;
        CGContextRef context;
        std::memcpy(&context, values[i], sizeof context);
        // Asked of the object itself: CGContext's static typeID() would answer for anything.
        if (context && qvplat::asObject(context)->typeID() != CGContextGetTypeID())
            return kATSUInvalidAttributeValueErr;
    }
    for (ItemCount i = 0; i < count; ++i) {
        CGContextRef context;
        std::memcpy(&context, values[i], sizeof context);
        record->setContext(context);
    }
    return noErr;
}

OSStatus ATSUGetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount expectedSize,
                              ATSUAttributeValuePtr value, ByteCount* actualSize) {
    const OpaqueATSUTextLayout* record = layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (tag != kATSUCGContextTag) return kATSUInvalidAttributeTagErr;
    CGContextRef context = record->context();
    if (actualSize) *actualSize = sizeof context;
    if (value) std::memcpy(value, &context, std::min<ByteCount>(expectedSize, sizeof context));
    return context ? noErr : kATSUNotSetErr;
}

OSStatus ATSUSetTextPointerLocation(ATSUTextLayout layout, ConstUniCharArrayPtr text,
                                    UniCharArrayOffset offset, UniCharCount length,
                                    UniCharCount totalLength) {
    OpaqueATSUTextLayout* record = layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (offset == kATSUFromTextBeginning) offset = 0;
    if (length == kATSUToTextEnd) length = totalLength - std::min(offset, totalLength);
    if (offset > totalLength || length > totalLength - offset) return kATSUInvalidTextRangeErr;
    if (!text && totalLength > 0) return paramErr;
    record->setText(text, TextRange{.start = offset, .end = offset + length}, totalLength);
    return noErr;
}

OSStatus ATSUGetTextLocation(ATSUTextLayout layout, void** text, Boolean* textIsAHandle,
                             UniCharArrayOffset* offset, UniCharCount* length,
                             UniCharCount* totalLength) {
    const OpaqueATSUTextLayout* record = layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (text) *text = const_cast<UniChar*>(record->text());
    if (textIsAHandle) *textIsAHandle = false;
    if (offset) *offset = record->textRange().start;
    if (length) *length = record->textRange().end - record->textRange().start;
    if (totalLength) *totalLength = record->totalLength();
    return noErr;
}

OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start,
                         UniCharCount length) {
    OpaqueATSUTextLayout* record = layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (!qvplat::styleCast(style)) return kATSUInvalidStyleErr;
    std::optional<TextRange> range = record->resolve(start, length);
    if (!range) return kATSUInvalidTextRangeErr;
    record->setRunStyle(style, *range);
    return noErr;
}
