#include "QV_Lib/Strings/QV_SelectionShift.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "QV_Lib/Strings/QV_CharacterSteps.h"

namespace qvlib {
namespace {

// An offset into the text before the conversion. It is compared with positions in that
// text throughout the walk and moved only at the end, so earlier moves cannot change later
// comparisons.
class Offset {
public:
    explicit Offset(long original) : original_(original) {}

    void moveIfFrom(std::size_t position, long by) {
        if (original_ >= 0 && static_cast<unsigned long>(original_) >= position) delta_ += by;
    }
    long moved() const {
        long result = 0;
        if (__builtin_add_overflow(original_, delta_, &result)) {
            return delta_ > 0 ? LONG_MAX : LONG_MIN;
        }
        return result;
    }

private:
    long original_;
    long delta_ = 0;
};

struct Selection {
    Offset start;
    Offset end;

    // A character that began before `position` changed its length by `by` bytes.
    void move(std::size_t position, long by) {
        start.moveIfFrom(position, by);
        end.moveIfFrom(position, by);
    }
};

// A kana and a sound mark are two bytes in half width and one character in full width, so
// they are the only characters whose change of width keeps their length. Whether a given
// pair joins (ｶﾞ) or not (ｱﾞ), the transliteration itself tells, asked once per pair.
class TwoByteOutcomes {
public:
    explicit TwoByteOutcomes(Width target) : target_(target) {}

    bool staysTwoBytes(std::string_view pair) {
        auto key = static_cast<std::uint16_t>(static_cast<unsigned char>(pair[0]) << 8 |
                                              static_cast<unsigned char>(pair[1]));
        auto [found, added] = known_.try_emplace(key, false);
        if (added) found->second = transliteratedWidth(pair, target_).size() == 2;
        return found->second;
    }

private:
    Width target_;
    std::unordered_map<std::uint16_t, bool> known_;
};

unsigned char byteAt(std::string_view text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// Moves i in `before` and p in `after` in step to where the texts next differ. Converted
// characters differ from their first byte on, and kept ones not at all, so the walk always
// stops where a character starts.
void skipEqualBytes(std::string_view before, std::string_view after, std::size_t& i,
                    std::size_t& p) {
    p = std::min(p, after.size());
    auto [inBefore, inAfter] =
        std::mismatch(before.begin() + static_cast<std::ptrdiff_t>(i), before.end(),
                      after.begin() + static_cast<std::ptrdiff_t>(p), after.end());
    i = static_cast<std::size_t>(inBefore - before.begin());
    p = static_cast<std::size_t>(inAfter - after.begin());
}

// Narrowing converts two-byte characters only, each to one half-width byte, or to a kana and
// its sound mark.
void followNarrowing(std::string_view before, std::string_view after, Selection& selection) {
    TwoByteOutcomes outcomes(Width::Half);
    std::size_t i = 0;
    std::size_t p = 0;
    while (true) {
        skipEqualBytes(before, after, i, p);
        if (i >= before.size()) break;
        if (characterLength(before, i) == 1) {
            i += 1;
            p += 1;
            continue;
        }
        bool kept =
            isSoundMark(byteAt(after, p + 1)) && outcomes.staysTwoBytes(before.substr(i, 2));
        if (!kept) selection.move(i + 1, -1);
        i += 2;
        p += kept ? 2 : 1;
    }
}

// Widening converts one-byte characters only, each to a two-byte character, a kana with the
// sound mark after it into one.
void followWidening(std::string_view before, std::string_view after, Selection& selection) {
    TwoByteOutcomes outcomes(Width::Full);
    std::size_t i = 0;
    std::size_t p = 0;
    while (true) {
        skipEqualBytes(before, after, i, p);
        if (i >= before.size()) break;
        if (characterLength(before, i) == 2) {
            i += 2;
            p += 2;
            continue;
        }
        bool joined =
            isSoundMark(byteAt(before, i + 1)) && outcomes.staysTwoBytes(before.substr(i, 2));
        if (!joined) selection.move(i + 1, 1);
        i += joined ? 2 : 1;
        p += 2;
    }
}

}  // namespace

void followWidthChange(std::string_view before, std::string_view after, Width target,
                       long& selStart, long& selEnd) {
    Selection selection{Offset(selStart), Offset(selEnd)};
    if (target == Width::Half) {
        followNarrowing(before, after, selection);
    } else {
        followWidening(before, after, selection);
    }
    selStart = selection.start.moved();
    selEnd = selection.end.moved();
}

}  // namespace qvlib
