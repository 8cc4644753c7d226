#pragma once
// Reads input in fixed-size chunks and hands it on in pieces of whole characters, so a
// large input needs no more memory than a chunk and the piece of a character it ends in.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/Encoding.h"

namespace qvtext {

inline constexpr std::size_t kDefaultChunkSize = 64 * 1024;

struct Piece {
    std::string_view bytes;
    std::uint64_t offset = 0;  // of bytes[0] in the input
    CharacterScanner start;    // the state at bytes[0]: shift sequence, byte order
    // The input ended inside the character that is all of this piece.
    bool incomplete = false;
};

class ChunkReader {
public:
    ChunkReader(std::istream& in, Encoding encoding, std::size_t chunkSize = kDefaultChunkSize);

    // The next piece, valid until the next call, or nothing at the end of the input.
    // Throws std::system_error when the input cannot be read.
    std::optional<Piece> next();

private:
    void readChunk();

    std::istream& in_;
    std::size_t chunkSize_;
    CharacterScanner scanner_;
    std::string buffer_;
    std::size_t handedOut_ = 0;
    std::uint64_t offset_ = 0;
    bool ended_ = false;
};

}  // namespace qvtext
