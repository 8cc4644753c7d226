#pragma once
// Decodes pieces of input to UTF-16 through the platform's converter, and finds the exact
// byte where input stops being valid.

#include <cstddef>
#include <optional>
#include <string_view>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

struct Decoded {
    Units text = {};  // of the characters before the first one that is not valid
    std::optional<std::size_t> badByte = {};  // where that one starts, within the piece
};

class TextDecoder {
public:
    explicit TextDecoder(Encoding encoding) : encoding_(encoding) {}

    Decoded decode(const Piece& piece) const;
    // Only where decode() would stop, for callers that need no text.
    std::optional<std::size_t> firstBadByte(const Piece& piece) const;
    // Bytes of the piece's leading characters that decode to exactly `units` units and are
    // followed by the character that gives the next unit.
    std::size_t byteOffsetOfUnit(const Piece& piece, std::size_t units) const;

private:
    Decoded decodeUTF16(const Piece& piece) const;
    // decode() for the byte encodings, appending to `out` unless it is null.
    std::optional<std::size_t> decodeBytes(const Piece& piece, Units* out) const;
    // Decodes bytes from the state `start`, appending to `out`; returns the offset of the
    // first bad character.
    std::optional<std::size_t> decodeRun(std::string_view bytes, const CharacterScanner& start,
                                         Units* out) const;
    bool decodeWhole(std::string_view bytes, const CharacterScanner& start, Units* out) const;

    Encoding encoding_;
};

}  // namespace qvtext
