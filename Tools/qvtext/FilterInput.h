#pragma once
// Reads an input as Shift-JIS text and hands it on in pieces of whole characters. Shift-JIS
// input passes as it is, once the platform's decoder has found it valid, so no byte of it
// changes (a trip through Unicode would merge the code page's duplicate codes); input in
// another encoding is converted, and what Shift-JIS lacks is carried through
// (ForeignCharacters.h).

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>

#include "Tools/qvtext/Converter.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/Sink.h"
#include "Tools/qvtext/TextDecoder.h"

namespace qvtext {

class FilterInput {
public:
    // `map` changes characters of input in another encoding on their way to Shift-JIS.
    FilterInput(Encoding from, Sink& next, std::size_t chunkSize = kDefaultChunkSize,
                   const CharacterMap* map = nullptr);

    // Throws InputError naming `name` when the input cannot be read or is not valid; what
    // came before has been handed on.
    void read(std::istream& in, std::string_view name);

private:
    void readShiftJIS(std::istream& in, std::string_view name);

    Sink& next_;
    std::size_t chunkSize_;
    TextDecoder checker_{Encoding::ShiftJIS};
    std::optional<Converter> converter_;  // for input in another encoding
};

}  // namespace qvtext
