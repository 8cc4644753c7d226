#include "Tools/qvtext/LineCutter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/ForeignCharacters.h"

namespace qvtext {

namespace {

bool isSoundMark(std::uint8_t byte) { return byte == 0xDE || byte == 0xDF; }
// The half-width kana letters that a following sound mark may join; the punctuation before
// them and the marks themselves join nothing.
bool isHalfWidthKana(std::uint8_t byte) { return byte >= 0xA6 && byte <= 0xDD; }

std::size_t afterLastLineEnd(std::string_view text, std::size_t from) {
    const char* base = text.data();
    std::size_t cut = 0;
    if (const void* lf = memrchr(base + from, '\n', text.size() - from)) {
        cut = static_cast<const char*>(lf) - base + 1;
    }
    // A CR before the last LF would give an earlier cut; a CR as the last byte may be the
    // first half of a CR LF whose LF is still to come.
    const std::size_t crFrom = std::max(from, cut);
    if (text.size() - crFrom >= 2) {
        if (const void* cr = memrchr(base + crFrom, '\r', text.size() - crFrom - 1)) {
            cut = static_cast<const char*>(cr) - base + 1;
        }
    }
    return cut;
}

std::size_t lastCharacterCut(std::string_view text) {
    const CharacterScanner scanner(Encoding::ShiftJIS);
    std::size_t cut = 0;
    bool afterKana = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = scanner.measure(text.substr(at));
        if (length == 0) break;
        const auto byte = static_cast<std::uint8_t>(text[at]);
        const bool joined = (afterKana && isSoundMark(byte)) || foreign::isContinuation(byte);
        if (at > 0 && !joined) cut = at;
        afterKana = length == 1 && isHalfWidthKana(byte);
        at += length;
    }
    return cut;
}

}  // namespace

LineCutter::LineCutter(TextFilter& filter, Sink& next, std::size_t pieceSize)
    : filter_(filter), next_(next), pieceSize_(std::max<std::size_t>(pieceSize, 1)) {}

std::size_t LineCutter::cutPoint(std::string_view text, std::size_t from, LongLines longLines) {
    const std::size_t cut = afterLastLineEnd(text, from);
    if (cut > 0 || longLines == LongLines::Keep) return cut;
    return lastCharacterCut(text);
}

void LineCutter::write(std::string_view bytes) {
    if (!buffer_.empty()) {
        buffer_ += bytes;
        buffer_.erase(0, handWhole(buffer_));
        return;
    }
    // Nothing gathered: the bytes can be handed on where they are.
    buffer_.assign(bytes.substr(handWhole(bytes)));
}

std::size_t LineCutter::handWhole(std::string_view text) {
    if (text.size() < pieceSize_) return 0;
    const std::size_t cut = cutPoint(text, searchedUpTo_, filter_.longLines());
    if (cut == 0) {
        // A long line kept whole: only the bytes still to come can end it, and the last
        // one seen may be the CR of a CR LF.
        searchedUpTo_ = text.size() - 1;
        return 0;
    }
    searchedUpTo_ = 0;
    hand(text.substr(0, cut));
    return cut;
}

void LineCutter::finish() {
    if (!buffer_.empty()) hand(buffer_);
    buffer_.clear();
    searchedUpTo_ = 0;
    filter_.endInput();
}

void LineCutter::hand(std::string_view piece) {
    filtered_.clear();
    filter_.filter(piece, filtered_);
    next_.write(filtered_);
}

}  // namespace qvtext
