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

class IcuCodec final : public TextCodec {
public:
    // Null when ICU has no converter of that name.
    static std::unique_ptr<IcuCodec> open(const char* name, JisCodePoints jisCodePoints);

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

    IcuCodec(Converter converter, JisCodePoints jisCodePoints);

    void prepareDecoding(InvalidBytes policy);
    void prepareEncoding(UInt8 lossByte);
    CFIndex encodeStream(std::u16string_view text, ByteSink& sink);
    // Converts one piece of the text; returns the units of it written whole to the sink.
    CFIndex encodeChunk(const UChar* units, CFIndex count, bool last, ByteSink& sink);
    CFIndex deliverWholeCharacters(CFIndex produced, ByteSink& sink);

    Converter converter_;
    JisCodePoints jisCodePoints_;
    bool stateful_;
    CFIndex maxBytesPerUnit_;
    CFIndex maxBytesPerText_;
    std::vector<UChar> units_;
    std::vector<char> bytes_;
    std::vector<int32_t> offsets_;
};

}  // namespace qvplat
