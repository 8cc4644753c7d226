#pragma once
// Encodes UTF-16 text through the platform's converter into the output encoding, as far
// as the encoding can represent it. One encoder serves one output stream: it writes
// UTF-16's byte-order mark once and joins ISO-2022-JP pieces.

#include <cstddef>
#include <string>
#include <string_view>

#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/JisJoiner.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

// UTF-16 in no stated byte order always opens with its mark; UTF-8 and UTF-16 in a stated
// order may.
enum class ByteOrderMark { Omitted, Written };

class TextEncoder {
public:
    explicit TextEncoder(Encoding encoding, ByteOrderMark mark = ByteOrderMark::Omitted)
        : encoding_(encoding),
          markPending_(mark == ByteOrderMark::Written || encoding == Encoding::UTF16) {}

    // Appends to `out` the encoding of the longest prefix of `text` that the encoding
    // represents; returns that prefix's length in units.
    std::size_t encode(UnitsView text, std::string& out);
    // Appends bytes this encoding made before, such as a replacement encoded once.
    void appendEncoded(std::string_view encoded, std::string& out);
    // Appends what ends the stream; a mark that was asked for opens even an empty one.
    void finish(std::string& out);

private:
    void appendMark(std::string& out);
    void appendUTF16(UnitsView text, std::string& out);

    Encoding encoding_;
    JisJoiner joiner_;
    std::string bytes_;  // of ISO-2022-JP, before they are joined
    bool markPending_;
};

}  // namespace qvtext
