#pragma once
// Finds a key in one input's Shift-JIS text with the text engine's search, passing over the
// chosen ignorable characters, and tells each line a match touches, once. Forward, matches are
// found as the text arrives, leftmost first and never overlapping; the text is kept only from
// the start of the line where a match could still be unfinished, so memory stays within a few
// pieces unless lines are very long (or a match may span many lines passed over). Backward,
// the whole input is kept and matches are found from its end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/TextServices/TextSearch.h"
#include "Tools/qvtext/Sink.h"

namespace qvtext {

struct FindSettings {
    std::string key;  // Shift-JIS, not empty
    qvplat::PassedOver passedOver = {};
    bool backward = false;
};

// A line a match touches. Lines end at LF, CR LF or CR.
struct MatchedLine {
    std::uint64_t number = 0;  // from 1
    std::string_view text;     // without its line end
    // Where, in text, the match that touched the line first begins (0 when it began on an
    // earlier line): the leftmost match forward, the rightmost backward.
    std::size_t column = 0;
};

class MatchFinder : public Sink {
public:
    using LineHandler = std::function<void(const MatchedLine&)>;

    MatchFinder(const FindSettings& settings, LineHandler onLine);

    // Takes the next piece of whole characters.
    void write(std::string_view bytes) override;
    // Ends the input: what is left is searched, and the next write starts another input.
    // Returns the number of matches in it.
    std::uint64_t finish();

private:
    struct Lines;

    void searchForward(bool atEnd);
    void searchBackward();
    // Tells the lines [start, end) touches that are not told yet.
    void tell(const Lines& lines, std::size_t start, std::size_t end);
    // Where a match could begin that the text up to `limit` does not finish.
    std::size_t unfinishedFrom(std::size_t limit, const qvplat::SearchedBytes& bytes) const;

    FindSettings settings_;
    LineHandler onLine_;
    qvplat::SearchMap map_;
    long skip_[256];
    qvplat::SearchPattern pattern_;

    std::string text_;             // from a line's start
    std::uint64_t firstLine_ = 1;  // the number of text_'s first line
    std::size_t cursor_ = 0;       // where the search goes on, after the last match
    std::size_t complete_ = 0;     // after the last line end known in text_
    std::uint64_t told_ = 0;       // the last line told forward; backward, the first
    std::uint64_t matches_ = 0;
};

}  // namespace qvtext
