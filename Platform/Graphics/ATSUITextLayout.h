#pragma once
// The record behind ATSUTextLayout: where its text is, the style runs over it and the
// context it draws into. Private to Platform/.

#include <optional>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/ATSUIStyle.h"

namespace qvplat {

// Units [start, end) of the text buffer.
struct TextRange {
    UniCharArrayOffset start = 0;
    UniCharArrayOffset end = 0;
};

struct StyleRun {
    TextRange range;
    Owned<ATSUStyle> style;
};

}  // namespace qvplat

struct OpaqueATSUTextLayout final : qvplat::Object {
public:
    static CFTypeID typeID();
    static OpaqueATSUTextLayout* create() { return new OpaqueATSUTextLayout; }

    const UniChar* text() const { return text_; }
    qvplat::TextRange textRange() const { return textRange_; }
    UniCharCount totalLength() const { return totalLength_; }
    void setText(const UniChar* text, qvplat::TextRange range, UniCharCount totalLength);

    // The range a call names, kATSUFromTextBeginning and kATSUToTextEnd taken as the text's
    // own ends; none when it leaves the text.
    std::optional<qvplat::TextRange> resolve(UniCharArrayOffset start, UniCharCount length) const;
    // The style runs, ordered and disjoint.
    const std::vector<qvplat::StyleRun>& runs() const { return runs_; }
    void setRunStyle(ATSUStyle style, qvplat::TextRange range);
    // The style of the unit at that offset, or null where no run covers it.
    const OpaqueATSUStyle* styleAt(UniCharArrayOffset offset) const;

    CGContextRef context() const { return context_.get(); }
    void setContext(CGContextRef context) {
        context_ = qvplat::Owned<CGContextRef>::retained(context);
    }

private:
    OpaqueATSUTextLayout() : Object(typeID()) {}

    const UniChar* text_ = nullptr;
    qvplat::TextRange textRange_;
    UniCharCount totalLength_ = 0;
    std::vector<qvplat::StyleRun> runs_;
    qvplat::Owned<CGContextRef> context_;
};

namespace qvplat {

// The layout record of a reference, or null when it is none.
OpaqueATSUTextLayout* layoutCast(ATSUTextLayout ref);

}  // namespace qvplat
