#pragma once
// The Shift-JIS codec, which serves Mac Japanese, Shift-JIS and DOS Japanese alike: Windows
// code page 932, whose user-defined area 0xF040-0xF9FC maps to U+E000-U+E757 so that carrier
// pictograms survive a round trip. It takes the JIS table's code points of the characters that
// the JIS and Microsoft tables map differently, and keeps the control codes as they are. It
// answers what ICU's converter did (its tables are read from it), through tables of its own
// because this is the platform's hot path. Private to Platform/.

#include "Platform/CoreFoundation/TextEncoding.h"

namespace qvplat {

// Mac Japanese, Shift-JIS or DOS Japanese: the encodings the one codec serves.
bool isShiftJISEncoding(CFStringEncoding encoding);

class ShiftJISCodec final : public TextCodec {
public:
    bool decode(std::span<const UInt8> bytes, Representation representation, InvalidBytes policy,
                std::u16string& out) override;
    CFIndex encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) override;
    CFIndex maxBytesPerUnit() const override { return 2; }
};

}  // namespace qvplat
