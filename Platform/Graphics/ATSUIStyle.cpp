#include "Platform/Graphics/ATSUIStyle.h"

#include <pango/pango.h>

#include <algorithm>
#include <array>

#include "Platform/Graphics/ATSUIFonts.h"

using qvplat::styleCast;

namespace {

// An attribute a style takes: its tag, the size of its value, the check the value must pass
// and the value an unset attribute reads as.
struct AttributeKind {
    ATSUAttributeTag tag;
    ByteCount size;
    OSStatus (*check)(const void* value);
    void (*writeDefault)(unsigned char* out);
};

OSStatus anyValue(const void*) { return noErr; }

OSStatus knownFont(const void* value) {
    ATSUFontID font;
    std::memcpy(&font, value, sizeof font);
    return qvplat::fontDescription(font) ? noErr : kATSUInvalidFontErr;
}

OSStatus positiveSize(const void* value) {
    Fixed size;
    std::memcpy(&size, value, sizeof size);
    return size > 0 ? noErr : kATSUInvalidAttributeValueErr;
}

template <class T, T (*make)()>
void writeValue(unsigned char* out) {
    T value = make();
    std::memcpy(out, &value, sizeof value);
}

Boolean falseValue() { return false; }
ATSUFontID defaultFontID() { return qvplat::defaultFont(); }
Fixed defaultSize() { return qvplat::kDefaultATSUSize; }
ATSURGBAlphaColor opaqueBlack() {
    return ATSURGBAlphaColor{.red = 0, .green = 0, .blue = 0, .alpha = 1};
}

constexpr std::array kAttributeKinds{
    AttributeKind{kATSUQDBoldfaceTag, sizeof(Boolean), anyValue, writeValue<Boolean, falseValue>},
    AttributeKind{kATSUQDItalicTag, sizeof(Boolean), anyValue, writeValue<Boolean, falseValue>},
    AttributeKind{kATSUFontTag, sizeof(ATSUFontID), knownFont,
                  writeValue<ATSUFontID, defaultFontID>},
    AttributeKind{kATSUSizeTag, sizeof(Fixed), positiveSize, writeValue<Fixed, defaultSize>},
    AttributeKind{kATSURGBAlphaColorTag, sizeof(ATSURGBAlphaColor), anyValue,
                  writeValue<ATSURGBAlphaColor, opaqueBlack>},
};

const AttributeKind* kindOf(ATSUAttributeTag tag) {
    auto found = std::find_if(kAttributeKinds.begin(), kAttributeKinds.end(),
                              [tag](const AttributeKind& kind) { return kind.tag == tag; });
    return found == kAttributeKinds.end() ? nullptr : &*found;
}

OSStatus checkAttribute(ATSUAttributeTag tag, ByteCount size, const void* value) {
    const AttributeKind* kind = kindOf(tag);
    if (!kind) return kATSUInvalidAttributeTagErr;
    if (size != kind->size) return kATSUInvalidAttributeSizeErr;
    if (!value) return paramErr;
    return kind->check(value);
}

}  // namespace

CFTypeID OpaqueATSUStyle::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("ATSUStyle");
    return id;
}

namespace qvplat {

OpaqueATSUStyle* styleCast(ATSUStyle ref) {
    // The record's static typeID() hides the object's own: ask the object.
    return ref && qvplat::asObject(ref)->typeID() == OpaqueATSUStyle::typeID() ? ref : nullptr;
}

PangoFontDescription* styleFontDescription(const OpaqueATSUStyle* style) {
    auto attribute = [style]<class T>(ATSUAttributeTag tag, T fallback) {
        return style ? style->value<T>(tag).value_or(fallback) : fallback;
    };
    const PangoFontDescription* font = fontDescription(attribute(kATSUFontTag, defaultFont()));
    PangoFontDescription* description =
        pango_font_description_copy(font ? font : fontDescription(defaultFont()));
    Fixed size = attribute(kATSUSizeTag, kDefaultATSUSize);
    pango_font_description_set_absolute_size(description, size / 65536.0 * PANGO_SCALE);
    if (attribute(kATSUQDBoldfaceTag, Boolean{false}))
        pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    if (attribute(kATSUQDItalicTag, Boolean{false}))
        pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    return description;
}

std::optional<ATSURGBAlphaColor> styleColour(const OpaqueATSUStyle* style) {
    if (!style) return std::nullopt;
    return style->value<ATSURGBAlphaColor>(kATSURGBAlphaColorTag);
}

}  // namespace qvplat

OSStatus ATSUCreateStyle(ATSUStyle* outStyle) {
    if (!outStyle) return paramErr;
    *outStyle = OpaqueATSUStyle::create();
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style) {
    if (!styleCast(style)) return kATSUInvalidStyleErr;
    style->release();
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ATSUAttributeValuePtr values[]) {
    OpaqueATSUStyle* record = styleCast(style);
    if (!record) return kATSUInvalidStyleErr;
    if (count > 0 && (!tags || !sizes || !values)) return paramErr;
    for (ItemCount i = 0; i < count; ++i) {
        if (OSStatus status = checkAttribute(tags[i], sizes[i], values[i])) return status;
    }
    for (ItemCount i = 0; i < count; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(values[i]);
        record->attributes()[tags[i]].assign(bytes, bytes + sizes[i]);
    }
    return noErr;
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize,
                          ATSUAttributeValuePtr value, ByteCount* actualSize) {
    const OpaqueATSUStyle* record = styleCast(style);
    if (!record) return kATSUInvalidStyleErr;
    const AttributeKind* kind = kindOf(tag);
    if (!kind) return kATSUInvalidAttributeTagErr;
    std::vector<unsigned char> bytes(kind->size);
    auto found = record->attributes().find(tag);
    if (found != record->attributes().end())
        bytes = found->second;
    else
        kind->writeDefault(bytes.data());
    if (actualSize) *actualSize = bytes.size();
    if (value) std::memcpy(value, bytes.data(), std::min<ByteCount>(expectedSize, bytes.size()));
    return found != record->attributes().end() ? noErr : kATSUNotSetErr;
}
