#include "Tools/qvtext/ShiftJISReader.h"

#include <system_error>

#include "Tools/qvtext/ChunkReader.h"
#include "Tools/qvtext/Errors.h"

namespace qvtext {

ShiftJISReader::ShiftJISReader(Encoding from, Sink& next, std::size_t chunkSize)
    : next_(next), chunkSize_(chunkSize) {
    if (from != Encoding::ShiftJIS) {
        converter_.emplace(ConvertSettings{.from = from,
                                           .to = Encoding::ShiftJIS,
                                           .lacking = Lacking::Carried,
                                           .chunkSize = chunkSize},
                           next);
    }
}

void ShiftJISReader::read(std::istream& in, std::string_view name) {
    if (converter_) return converter_->convert(in, name);
    readShiftJIS(in, name);
}

void ShiftJISReader::readShiftJIS(std::istream& in, std::string_view name) {
    ChunkReader reader(in, Encoding::ShiftJIS, chunkSize_);
    try {
        while (const auto piece = reader.next()) {
            const auto bad = checker_.decode(*piece).badByte;
            next_.write(piece->bytes.substr(0, bad.value_or(piece->bytes.size())));
            if (bad) throw invalidInput(name, Encoding::ShiftJIS, piece->offset + *bad);
        }
    } catch (const std::system_error& error) {
        throw fileError(name, error.code().message());
    }
}

}  // namespace qvtext
