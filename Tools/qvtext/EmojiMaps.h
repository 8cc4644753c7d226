#pragma once
// The carriers' pictograms and the standard Unicode emoji that stand for them, as maps for
// a conversion, either way, through the framework's table (QV_SpecCharEmoji). A pictogram
// is the private-use character its Shift-JIS code decodes to (0xF040-0xF9FC are U+E000 to
// U+E757); an emoji is one code point or a sequence, with or without U+FE0F.

#include <map>
#include <optional>
#include <string>

#include "Tools/qvtext/CharacterMap.h"
#include "Tools/qvtext/Fallback.h"

namespace qvtext {

// A set's pictograms to their emoji. A pictogram without one is refused, or becomes the
// fallback: its carrier and code, "[docomo F9B1]", for the name fallback.
class PictogramsToEmoji : public CharacterMap {
public:
    PictogramsToEmoji(int set, std::optional<Fallback> fallback);
    std::optional<MapMatch> next(UnitsView text) const override;

private:
    int set_;
    std::optional<Fallback> fallback_;
};

// Emoji to a set's pictograms. Every emoji the table knows, for any carrier, is matched; one
// without a pictogram of this set is refused, or becomes the fallback: its Unicode name in
// brackets for the name fallback. Other characters are left as they are.
class EmojiToPictograms : public CharacterMap {
public:
    EmojiToPictograms(int set, std::optional<Fallback> fallback);
    std::optional<MapMatch> next(UnitsView text) const override;

private:
    struct Known {
        int code = 0;  // of this set; 0 for none
        std::string name;
    };
    // Keyed by the emoji's code points without U+FE0F.
    std::map<std::u32string, Known, std::less<>> known_;
    std::size_t longest_ = 1;  // in code points
    int set_;
    std::optional<Fallback> fallback_;
};

// The set's name as the carriers' option takes it ("docomo", "au", "softbank", "willcom").
std::string carrierName(int set);

}  // namespace qvtext
