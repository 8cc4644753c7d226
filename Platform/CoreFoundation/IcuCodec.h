#pragma once
// A codec over one ICU converter, opened once and reused. Private to Platform/.

#include <unicode/ucnv.h>

#include <memory>
#include <vector>

#include "Platform/CoreFoundation/TextEncoding.h"

namespace qvplat {

// Japanese encodings take the JIS-table code points of the characters whose mappings
// differ between the JIS and Microsoft tables (U+301C wave dash, ...) as their Microsoft
// ones; ICU's Japanese converters know only the latter.
enum class JisCodePoints { Refused, Accepted };
// ICU's code page 932 converter swaps three control codes (0x1A, 0x1C and 0x7F read as
// U+001C, U+007F and U+001A), as IBM's tables do; Windows and every other converter keep
// them as they are, so the codec undoes the swap both ways. So undone, it is the reference
// that the table-driven Shift-JIS codec is read from (Tools/make-cp932-tables) and held to.
enum class ControlCodes { AsIs, SwappedByConverter };

class IcuCodec final : public TextCodec {
public:
    // Null when ICU has no converter of that name.
    static std::unique_ptr<IcuCodec> open(const char* name, JisCodePoints jisCodePoints,
                                          ControlCodes controlCodes = ControlCodes::AsIs);

    bool decode(std::span<const UInt8> bytes, Representation representation, InvalidBytes policy,
                std::u16string& out) override;
    CFIndex encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) override;
    CFIndex maxBytesPerUnit() const override { return maxBytesPerUnit_; }
    CFIndex maxBytesPerText() const override { return maxBytesPerText_; }

private:
    struct Closer {
        void operator()(UConverter* converter) const { ucnv_close(converter); }
    };
    using Converter = std::unique_ptr<UConverter, Closer>;

    IcuCodec(Converter converter, JisCodePoints jisCodePoints, ControlCodes controlCodes);
    bool mapsUnitsBeforeEncoding() const;
    UChar unitForConverter(UChar unit) const;

    void prepareDecoding(InvalidBytes policy);
    void prepareEncoding(UInt8 lossByte);
    CFIndex encodeStream(std::u16string_view text, ByteSink& sink);
    // Converts one piece of the text; returns the units of it written whole to the sink.
    CFIndex encodeChunk(const UChar* units, CFIndex count, bool last, ByteSink& sink);
    CFIndex deliverWholeCharacters(CFIndex produced, ByteSink& sink);

    Converter converter_;
    JisCodePoints jisCodePoints_;
    ControlCodes controlCodes_;
    bool stateful_;
    CFIndex maxBytesPerUnit_;
    CFIndex maxBytesPerText_;
    std::vector<UChar> units_;
    std::vector<char> bytes_;
    std::vector<int32_t> offsets_;
};

}  // namespace qvplat
