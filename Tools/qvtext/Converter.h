#pragma once
// Converts inputs from one encoding to another, a chunk at a time: each piece of whole
// characters is decoded, encoded and written before the next is read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "Tools/qvtext/CharacterMap.h"
#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/Fallback.h"
#include "Tools/qvtext/LineEndCounter.h"
#include "Tools/qvtext/Sink.h"
#include "Tools/qvtext/TextDecoder.h"
#include "Tools/qvtext/TextEncoder.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

// What becomes of a character the output encoding lacks and no fallback replaces: it stops
// the conversion, or, in text bound for a filter rather than for the output, it is carried
// through (ForeignCharacters.h).
enum class Lacking { Refused, Carried };

struct ConvertSettings {
    Encoding from = Encoding::UTF8;
    Encoding to = Encoding::UTF8;
    // Without one, a character the output encoding lacks stops the conversion.
    std::optional<Fallback> fallback = {};
    ByteOrderMark mark = ByteOrderMark::Omitted;
    // Whether messages may point to --fallback: the command offers it.
    FallbackHint hint = FallbackHint::Given;
    Lacking lacking = Lacking::Refused;
    // A change of characters between decoding and encoding (pictograms to emoji, ...).
    const CharacterMap* map = nullptr;
    std::size_t chunkSize = kDefaultChunkSize;
};

class Converter {
public:
    Converter(const ConvertSettings& settings, Sink& output);

    // Converts one input to the output. Throws InputError naming `name` when the input
    // cannot be read, is not valid or holds a character the output cannot represent;
    // what converted before that point has been written.
    void convert(std::istream& in, std::string_view name);
    // For input that arrives in pieces rather than from a stream: converts the next piece of
    // whole characters, as convert() does each piece it reads. Character numbers count on
    // from the pieces before, until startInput() begins another input.
    void convertPiece(const Piece& piece, std::string_view name);
    void startInput() {
        charactersBefore_ = 0;
        linesBefore_ = {};
    }
    // Converts one character that stood at byte `offset` of the input, as a piece would.
    void convertCharacter(char32_t character, std::uint64_t offset, std::string_view name);
    // Ends the output once every input is converted.
    void finish();

private:
    // `placeOf` tells where the unit at an index of `text` stood in the input, the units
    // of a character from there being given.
    using PlaceOf = std::function<Place(std::size_t unit, std::size_t units)>;
    void encodeText(UnitsView text, const PlaceOf& placeOf, std::string_view name);
    // encodeText through the map; at the end of an input a sequence that may go on is
    // taken as it stands.
    enum class InputEnd { NotYet, Reached };
    void encodeMapped(UnitsView text, const PlaceOf& placeOf, std::string_view name, InputEnd end);
    std::string encodeReplacement() const;
    // The bytes of the character that is not valid at the start of `rest`, for messages.
    std::size_t badCharacterLength(std::string_view rest) const;

    ConvertSettings settings_;
    Sink& output_;
    TextDecoder decoder_;
    TextEncoder encoder_;
    std::string replacement_;  // encoded once; empty without a fallback
    std::string encoded_;
    std::uint64_t charactersBefore_ = 0;  // in the current input, before the current piece
    LineEndCounter linesBefore_;          // likewise
    Units pending_;       // the start of a sequence the map may yet match, from the piece before
    Place pendingPlace_;  // where it stood
};

}  // namespace qvtext
