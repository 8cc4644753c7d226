#include "Tools/qvtext/ChunkReader.h"

#include <cerrno>
#include <system_error>

namespace qvtext {

ChunkReader::ChunkReader(std::istream& in, Encoding encoding, std::size_t chunkSize)
    : in_(in), chunkSize_(chunkSize == 0 ? 1 : chunkSize), scanner_(encoding) {}

std::optional<Piece> ChunkReader::next() {
    // What the last piece left over is the start of a character still to be completed.
    buffer_.erase(0, handedOut_);
    handedOut_ = 0;
    while (true) {
        if (!ended_) readChunk();
        const CharacterScanner start = scanner_;
        const std::size_t whole = scanner_.advanceOverWhole(buffer_);
        if (whole > 0 || (ended_ && !buffer_.empty())) {
            handedOut_ = whole > 0 ? whole : buffer_.size();
            Piece piece{std::string_view(buffer_).substr(0, handedOut_), offset_, start,
                        whole == 0};
            offset_ += handedOut_;
            return piece;
        }
        if (ended_) return std::nullopt;
    }
}

void ChunkReader::readChunk() {
    errno = 0;
    // Room for a chunk is cleared only once the input has a byte for it: for an empty input,
    // clearing it would write 64 KB that nothing reads.
    if (std::char_traits<char>::eq_int_type(in_.peek(), std::char_traits<char>::eof())) {
        if (in_.bad()) throw std::system_error(errno ? errno : EIO, std::generic_category());
        ended_ = true;
        return;
    }
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + chunkSize_);
    in_.read(buffer_.data() + kept, static_cast<std::streamsize>(chunkSize_));
    buffer_.resize(kept + static_cast<std::size_t>(in_.gcount()));
    if (in_.bad()) throw std::system_error(errno ? errno : EIO, std::generic_category());
    if (!in_) ended_ = true;
}

}  // namespace qvtext
