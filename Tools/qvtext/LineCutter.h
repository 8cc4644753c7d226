#pragma once
// Gathers Shift-JIS text that arrives in pieces of whole characters and hands it to a filter
// in pieces that end at a line end (see TextFilter), each about a chunk or more, then passes
// what the filter made on. Memory stays within a few pieces, unless the filter keeps long
// lines whole.

#include <cstddef>
#include <string>
#include <string_view>

#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Sink.h"
#include "Tools/qvtext/TextFilter.h"

namespace qvtext {

class LineCutter : public Sink {
public:
    LineCutter(TextFilter& filter, Sink& next, std::size_t pieceSize = kDefaultChunkSize);

    void write(std::string_view bytes) override;
    // Hands on what is left at the end of an input: the next input starts a new line.
    void finish();

    // Where a piece of `text` may end: after the last line end in text[from...] whose
    // extent is known (an LF, or a CR with a byte after it, which is not an LF); with
    // LongLines::Cut and no line end, at the last character boundary that no sound mark
    // joined to a half-width kana follows. 0 when there is no such place.
    static std::size_t cutPoint(std::string_view text, std::size_t from, LongLines longLines);

private:
    std::size_t handWhole(std::string_view text);
    void hand(std::string_view piece);

    TextFilter& filter_;
    Sink& next_;
    std::size_t pieceSize_;
    std::string buffer_;
    std::size_t searchedUpTo_ = 0;  // buffer_ holds no line end before this
    std::string filtered_;
};

}  // namespace qvtext
