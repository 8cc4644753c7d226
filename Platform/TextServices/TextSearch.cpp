// The Boyer-Moore passes. A forward window is keyed by its end, a backward one by its start: a
// match's other end follows from the bytes passed over, so windows are tried in the order of
// their matches and the first one found is the leftmost (or rightmost). Both shifts are the
// bad-character rule, which stays safe in ignore mode: passing over characters only stretches a
// match, so the key byte facing a mismatching text byte can only move by as much as the window.

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/TextServices/TextSearch.h"

namespace qvplat {
namespace {

// A byte of text that is not passed over.
constexpr SInt16 kKept = smMiddleByte;

bool passedOverByte(UInt8 byte, const PassedOver& classes) {
    return (classes.blanks && isIgnorableBlank(byte)) ||
           (classes.punctuation && isIgnorablePunctuation(byte));
}

bool passedOverPair(UInt8 lead, UInt8 trail, const PassedOver& classes) {
    const auto code = static_cast<UInt16>(lead << 8 | trail);
    return (classes.blanks && code == kFullWidthSpace) ||
           (classes.pictograms && IsAnySpecChar(code));
}

// The byte type of text[at] when it belongs to a character passed over, else kKept.
SInt16 passedOverRole(const char* text, long length, long at, const UInt8* map,
                      const PassedOver& classes, const SearchedBytes& bytes) {
    const auto mapped = [&](long offset) { return map[static_cast<UInt8>(text[offset])]; };
    const UInt8 c = mapped(at);
    const bool single = passedOverByte(c, classes);
    const bool afterLead = at > 0 && passedOverPair(mapped(at - 1), c, classes);
    const bool beforeTrail = at + 1 < length && passedOverPair(c, mapped(at + 1), classes);
    if (!single && !afterLead && !beforeTrail) return kKept;
    const SInt16 type = bytes.byteType(text + at);
    if (type == smSingleByte && single) return type;
    if (type == smLastByte && afterLead) return type;
    if (type == smFirstByte && beforeTrail) return type;
    return kKept;
}

class Pass {
public:
    Pass(const char* text, long length, const SearchPattern& pattern, const SearchedBytes& bytes)
        : raw_(text),
          length_(length),
          keyLength_(pattern.keyLength),
          map_(pattern.map),
          skip_(pattern.skip),
          ignore_(pattern.passedOver.any()),
          passedOver_(pattern.passedOver),
          bytes_(bytes),
          pattern_(pattern) {
        for (int byte = 0; byte < 256 && identity_; ++byte) identity_ = map_[byte] == byte;
        key_.resize(static_cast<std::size_t>(keyLength_));
        for (long i = 0; i < keyLength_; ++i) {
            key_[static_cast<std::size_t>(i)] = map_[static_cast<UInt8>(pattern.key[i])];
        }
    }

    bool forward(long* start, long* end) const {
        if (!ignore_ && identity_) return exactForward(start, end);
        const long last = keyLength_ - 1;
        for (long windowEnd = keyLength_; windowEnd <= length_;) {
            long at = windowEnd - 1;
            // A match ends with a key byte, never with a character passed over.
            if (ignore_ && widthLeftwards(at) > 0) {
                ++windowEnd;
                continue;
            }
            for (long k = last;; --k) {
                const UInt8 c = mapped(at);
                if (c != key_[static_cast<std::size_t>(k)]) {
                    const long compared = keyLength_ - k;
                    windowEnd += std::max(skip_[c], compared) - compared + 1;
                    break;
                }
                if (k == 0) {
                    *start = at;
                    *end = windowEnd;
                    return true;
                }
                --at;
                if (ignore_) {
                    for (long width; at >= 0 && (width = widthLeftwards(at)) > 0;) at -= width;
                }
                if (at < 0) {
                    ++windowEnd;
                    break;
                }
            }
        }
        return notFound(start, end);
    }

    bool backward(long* start, long* end) const {
        const long last = keyLength_ - 1;
        for (long windowStart = length_ - keyLength_; windowStart >= 0;) {
            long at = windowStart;
            if (ignore_ && widthRightwards(at) > 0) {
                --windowStart;
                continue;
            }
            for (long k = 0;; ++k) {
                const UInt8 c = mapped(at);
                if (c != key_[static_cast<std::size_t>(k)]) {
                    const long compared = k + 1;
                    windowStart -= std::max(skip_[c], compared) - compared + 1;
                    break;
                }
                if (k == last) {
                    *start = windowStart;
                    *end = at + 1;
                    return true;
                }
                ++at;
                if (ignore_) {
                    for (long width; at < length_ && (width = widthRightwards(at)) > 0;) {
                        at += width;
                    }
                }
                if (at >= length_) {
                    --windowStart;
                    break;
                }
            }
        }
        return notFound(start, end);
    }

private:
    // Without a map or characters passed over, the leftmost match is the key's first exact
    // occurrence, which 16 windows at a time show cheaply: only a window whose first and last
    // bytes both match is compared whole.
    bool exactForward(long* start, long* end) const {
        const char* key = pattern_.key;
        const long lastStart = length_ - keyLength_;
        long at = 0;
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi8(key[0]);
        const __m128i last = _mm_set1_epi8(key[keyLength_ - 1]);
        for (; at + 15 <= lastStart; at += 16) {
            const auto* heads = reinterpret_cast<const __m128i*>(raw_ + at);
            const auto* tails = reinterpret_cast<const __m128i*>(raw_ + at + keyLength_ - 1);
            const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(heads), first),
                                               _mm_cmpeq_epi8(_mm_loadu_si128(tails), last));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0;
                 mask &= mask - 1) {
                const long window = at + __builtin_ctz(mask);
                if (std::memcmp(raw_ + window, key, static_cast<std::size_t>(keyLength_)) == 0) {
                    return found(window, start, end);
                }
            }
        }
#endif
        for (; at <= lastStart; ++at) {
            if (raw_[at] == key[0] &&
                std::memcmp(raw_ + at, key, static_cast<std::size_t>(keyLength_)) == 0) {
                return found(at, start, end);
            }
        }
        return notFound(start, end);
    }

    bool found(long window, long* start, long* end) const {
        *start = window;
        *end = window + keyLength_;
        return true;
    }

    UInt8 mapped(long at) const { return map_[static_cast<UInt8>(raw_[at])]; }

    // How the byte at `at` is passed over: 0 when it is kept, else the bytes of its character
    // from `at` on in that direction, 2 when its other byte lies that way.
    long widthLeftwards(long at) const { return width(at, smLastByte); }
    long widthRightwards(long at) const { return width(at, smFirstByte); }
    long width(long at, SInt16 farByte) const {
        const SInt16 role = passedOverRole(raw_, length_, at, map_, passedOver_, bytes_);
        if (role == kKept) return 0;
        return role == farByte ? 2 : 1;
    }

    static bool notFound(long* start, long* end) {
        *start = -1;
        *end = -1;
        return false;
    }

    const char* raw_;
    long length_;
    long keyLength_;
    const UInt8* map_;
    const long* skip_;
    bool ignore_;
    PassedOver passedOver_;
    const SearchedBytes& bytes_;
    const SearchPattern& pattern_;
    bool identity_ = true;
    std::vector<UInt8> key_;
};

}  // namespace

SearchMap makeSearchMap(UInt32 options, ScriptCode script) {
    SearchMap map;
    for (std::size_t byte = 0; byte < map.size(); ++byte) map[byte] = static_cast<UInt8>(byte);
    const auto table = reinterpret_cast<Ptr>(map.data());
    const auto length = static_cast<SInt32>(map.size());
    const bool folded = options & kFindIgnoreCase;
    const bool stripped = options & kFindIgnoreDiacritics;
    if (folded && stripped) {
        UppercaseStripDiacritics(table, length, script);
    } else if (folded) {
        UppercaseText(table, length, script);
    } else if (stripped) {
        StripDiacritics(table, length, script);
    }
    return map;
}

void makeSkipTable(SearchDirection direction, const char* key, long keyLength, const UInt8* map,
                   long skip[256]) {
    std::fill(skip, skip + 256, keyLength);
    for (long i = 0; i + 1 < keyLength; ++i) {
        const long at = direction == SearchDirection::Forward ? i : keyLength - 1 - i;
        skip[map[static_cast<UInt8>(key[at])]] = keyLength - 1 - i;
    }
}

bool isPassedOver(const char* text, long length, long at, const SearchPattern& pattern,
                  const SearchedBytes& bytes) {
    return passedOverRole(text, length, at, pattern.map, pattern.passedOver, bytes) != kKept;
}

bool searchPass(SearchDirection direction, const char* text, long length,
                const SearchPattern& pattern, const SearchedBytes& bytes, long* start, long* end) {
    const Pass pass(text, length, pattern, bytes);
    return direction == SearchDirection::Forward ? pass.forward(start, end)
                                                 : pass.backward(start, end);
}

}  // namespace qvplat
