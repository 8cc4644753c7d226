#pragma once
// A change of characters that a conversion makes between decoding and encoding, such as
// carrier pictograms to Unicode emoji and back. The converter asks the map where the next
// character it changes stands; the text before it converts as it is.

#include <cstddef>
#include <optional>
#include <string>

#include "Tools/qvtext/Units.h"

namespace qvtext {

struct MapMatch {
    std::size_t unit = 0;   // where the character or sequence starts in the text asked about
    std::size_t units = 0;  // its length
    // What it becomes; empty when the map has nothing for it, which stops the conversion.
    Units replacement = {};
    // Then, for the message: what it is ("docomo pictogram F9B1") and what it lacks ("has
    // no Unicode emoji").
    std::string what = {};
    std::string lack = {};
    // It ends the text asked about, and more text may make it a longer sequence.
    bool mayGoOn = false;
};

class CharacterMap {
public:
    virtual ~CharacterMap() = default;
    virtual std::optional<MapMatch> next(UnitsView text) const = 0;
};

}  // namespace qvtext
