#include "Tools/qvtext/MatchFinder.h"

#include <algorithm>
#include <limits>

namespace qvtext {

namespace {

using qvplat::SearchDirection;

constexpr std::uint64_t kNoLineTold = std::numeric_limits<std::uint64_t>::max();

// Forward, text is searched once this much more of it ends in a line end.
constexpr std::size_t kSearchedPiece = 64 * 1024;

}  // namespace

// The lines of text[0, limit), which ends with a line end or the input.
struct MatchFinder::Lines {
    Lines(std::string_view whole, std::size_t end) : text(whole.substr(0, end)) {
        starts.push_back(0);
        for (std::size_t at = 0; at < text.size(); ++at) {
            const bool ends =
                text[at] == '\n' ||
                (text[at] == '\r' && (at + 1 >= whole.size() || whole[at + 1] != '\n'));
            if (ends && at + 1 < text.size()) starts.push_back(at + 1);
        }
    }

    std::size_t indexOf(std::size_t offset) const {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                        starts.begin()) -
               1;
    }
    std::string_view line(std::size_t index) const {
        const std::size_t start = starts[index];
        std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
        if (end > start && text[end - 1] == '\n') --end;
        if (end > start && text[end - 1] == '\r') --end;
        return text.substr(start, end - start);
    }

    std::string_view text;
    std::vector<std::size_t> starts;
};

MatchFinder::MatchFinder(const FindSettings& settings, LineHandler onLine)
    : settings_(settings), onLine_(std::move(onLine)), map_(qvplat::makeSearchMap(0, smJapanese)) {
    const auto keyLength = static_cast<long>(settings_.key.size());
    qvplat::makeSkipTable(settings_.backward ? SearchDirection::Backward : SearchDirection::Forward,
                          settings_.key.data(), keyLength, map_.data(), skip_);
    pattern_ = {.key = settings_.key.data(),
                .keyLength = keyLength,
                .map = map_.data(),
                .skip = skip_,
                .passedOver = settings_.passedOver};
    if (settings_.backward) told_ = kNoLineTold;
}

void MatchFinder::write(std::string_view bytes) {
    if (settings_.backward) {
        text_ += bytes;
        return;
    }
    // A CR the last piece ended with is a known line end once a byte follows it.
    const std::size_t from = text_.empty() ? 0 : text_.size() - 1;
    text_ += bytes;
    for (std::size_t at = text_.size(); at > std::max(from, complete_); --at) {
        const char byte = text_[at - 1];
        if (byte == '\n' || (byte == '\r' && at < text_.size())) {
            complete_ = at;
            break;
        }
    }
    if (complete_ >= cursor_ + kSearchedPiece) searchForward(false);
}

std::uint64_t MatchFinder::finish() {
    settings_.backward ? searchBackward() : searchForward(true);
    const std::uint64_t found = matches_;
    text_.clear();
    firstLine_ = 1;
    cursor_ = 0;
    complete_ = 0;
    told_ = settings_.backward ? kNoLineTold : 0;
    matches_ = 0;
    return found;
}

void MatchFinder::searchForward(bool atEnd) {
    const std::size_t limit = atEnd ? text_.size() : complete_;
    if (limit <= cursor_) return;
    const Lines lines(text_, limit);
    const qvplat::ShiftJISByteTypes bytes(text_.data(), static_cast<long>(limit));
    for (std::size_t from = cursor_; from < limit;) {
        long start = -1;
        long end = -1;
        if (!qvplat::searchPass(SearchDirection::Forward, text_.data() + from,
                                static_cast<long>(limit - from), pattern_, bytes, &start, &end)) {
            break;
        }
        start += static_cast<long>(from);
        end += static_cast<long>(from);
        if (qvplat::keepsCharactersWhole(text_.data(), start, end, bytes)) {
            ++matches_;
            tell(lines, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
            cursor_ = from = static_cast<std::size_t>(end);
        } else {
            from = static_cast<std::size_t>(start) + 1;
        }
    }
    if (atEnd) return;
    // Keep the text from the line where an unfinished match could begin.
    const std::size_t resume = std::max(cursor_, unfinishedFrom(limit, bytes));
    const std::size_t line = resume < limit ? lines.indexOf(resume) : lines.starts.size();
    const std::size_t kept = line < lines.starts.size() ? lines.starts[line] : limit;
    firstLine_ += line;
    text_.erase(0, kept);
    cursor_ = resume - kept;
    complete_ -= kept;
}

void MatchFinder::searchBackward() {
    const Lines lines(text_, text_.size());
    const qvplat::ShiftJISByteTypes bytes(text_.data(), static_cast<long>(text_.size()));
    for (std::size_t to = text_.size(); to > 0;) {
        long start = -1;
        long end = -1;
        if (!qvplat::searchPass(SearchDirection::Backward, text_.data(), static_cast<long>(to),
                                pattern_, bytes, &start, &end)) {
            break;
        }
        if (qvplat::keepsCharactersWhole(text_.data(), start, end, bytes)) {
            ++matches_;
            tell(lines, static_cast<std::size_t>(start), static_cast<std::size_t>(end));
            to = static_cast<std::size_t>(start);
        } else {
            to = static_cast<std::size_t>(end - 1);
        }
    }
}

void MatchFinder::tell(const Lines& lines, std::size_t start, std::size_t end) {
    const std::size_t first = lines.indexOf(start);
    const std::size_t last = lines.indexOf(end - 1);
    for (std::size_t index = first; index <= last; ++index) {
        const std::uint64_t number = firstLine_ + index;
        // Forward every line comes after those told; backward before them.
        if (settings_.backward ? number >= told_ : number <= told_) continue;
        const std::size_t lineStart = lines.starts[index];
        onLine_({.number = number,
                 .text = lines.line(index),
                 .column = index == first ? start - lineStart : 0});
        if (!settings_.backward) told_ = number;
    }
    if (settings_.backward) told_ = std::min(told_, firstLine_ + first);
}

std::size_t MatchFinder::unfinishedFrom(std::size_t limit,
                                        const qvplat::SearchedBytes& bytes) const {
    // A match that begins before the last keyLength - 1 bytes kept ends before the limit.
    std::size_t needed = settings_.key.size() - 1;
    if (needed == 0) return limit;
    for (std::size_t at = limit; at > cursor_;) {
        --at;
        const bool passedOver = settings_.passedOver.any() &&
                                qvplat::isPassedOver(text_.data(), static_cast<long>(limit),
                                                     static_cast<long>(at), pattern_, bytes);
        if (!passedOver && --needed == 0) return at;
    }
    return cursor_;
}

}  // namespace qvtext
