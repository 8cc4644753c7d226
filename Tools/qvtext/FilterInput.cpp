#include "Tools/qvtext/FilterInput.h"

#include <system_error>

#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/LineEndCounter.h"

namespace qvtext {

FilterInput::FilterInput(Encoding from, Sink& next, std::size_t chunkSize,
                               const CharacterMap* map)
    : next_(next), chunkSize_(chunkSize) {
    if (from != Encoding::ShiftJIS) {
        converter_.emplace(ConvertSettings{.from = from,
                                           .to = Encoding::ShiftJIS,
                                           .lacking = Lacking::Carried,
                                           .map = map,
                                           .chunkSize = chunkSize},
                           next);
    }
}

void FilterInput::read(std::istream& in, std::string_view name) {
    if (converter_) return converter_->convert(in, name);
    readShiftJIS(in, name);
}

void FilterInput::readShiftJIS(std::istream& in, std::string_view name) {
    ChunkReader reader(in, Encoding::ShiftJIS, chunkSize_);
    try {
        // Neither CR nor LF is ever part of a two-byte character.
        LineEndCounter lines;
        while (const auto piece = reader.next()) {
            const auto bad = checker_.firstBadByte(*piece);
            const std::string_view good = piece->bytes.substr(0, bad.value_or(piece->bytes.size()));
            next_.write(good);
            lines.addRun(good);
            if (bad) {
                const std::string_view rest = piece->bytes.substr(*bad);
                const std::size_t length = CharacterScanner(Encoding::ShiftJIS).measure(rest);
                throw invalidInput(name, Encoding::ShiftJIS,
                                   {.offset = piece->offset + *bad,
                                    .line = lines.line(),
                                    .bytes = rest.substr(0, length == 0 ? rest.size() : length)});
            }
        }
    } catch (const std::system_error& error) {
        throw fileError(name, error.code().message());
    }
}

}  // namespace qvtext
