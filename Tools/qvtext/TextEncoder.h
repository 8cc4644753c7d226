#pragma once
// Encodes UTF-16 text through the framework's string object into the output encoding,
// as far as the encoding can represent it. One encoder serves one output stream: it
// writes UTF-16's byte-order mark once and joins ISO-2022-JP pieces.

#include <cstddef>
#include <string>
#include <string_view>

#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/JisJoiner.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

class TextEncoder {
public:
    explicit TextEncoder(Encoding encoding) : encoding_(encoding) {}

    // Appends to `out` the encoding of the longest prefix of `text` that the encoding
    // represents; returns that prefix's length in units.
    std::size_t encode(UnitsView text, std::string& out);
    // Appends bytes this encoding made before, such as a replacement encoded once.
    void appendEncoded(std::string_view encoded, std::string& out);
    // Appends what ends the stream.
    void finish(std::string& out);

private:
    std::size_t encodeRun(UnitsView run, std::string& out);
    std::size_t encodeMacJapanese(UnitsView run, std::string& out);
    void appendUTF16(UnitsView run, std::string& out);
    void appendNul(std::string& out);

    Encoding encoding_;
    JisJoiner joiner_;
    bool wroteByteOrderMark_ = false;
};

}  // namespace qvtext
