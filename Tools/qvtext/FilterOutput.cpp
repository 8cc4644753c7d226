#include "Tools/qvtext/FilterOutput.h"

#include <algorithm>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/ForeignCharacters.h"

namespace qvtext {

FilterOutput::FilterOutput(Encoding to, Sink& output, std::string_view command,
                               const CharacterMap* map, foreign::Carried carried)
    : output_(output), command_(command), carried_(carried) {
    if (to != Encoding::ShiftJIS) {
        converter_.emplace(
            ConvertSettings{
                .from = Encoding::ShiftJIS, .to = to, .hint = FallbackHint::NotGiven, .map = map},
            output);
    }
}

void FilterOutput::startInput(std::string_view name) {
    name_ = std::string(name) + " (" + command_ + " output)";
    offset_ = 0;
    if (converter_) converter_->startInput();
}

void FilterOutput::write(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    try {
        converter_ ? convert(bytes) : writeShiftJIS(bytes);
    } catch (const InputError&) {
        failed_ = true;
        throw;
    }
}

void FilterOutput::writeShiftJIS(std::string_view bytes) {
    const std::size_t carried =
        carried_ == foreign::Carried::Never ? std::string_view::npos : foreign::find(bytes);
    if (carried == std::string_view::npos) {
        output_.write(bytes);
        offset_ += bytes.size();
        return;
    }
    output_.write(bytes.substr(0, carried));
    throw unrepresentable(name_, foreign::read(bytes.substr(carried)),
                          {.offset = offset_ + carried}, Encoding::ShiftJIS,
                          FallbackHint::NotGiven);
}

void FilterOutput::finish() {
    if (converter_ && !failed_) converter_->finish();
}

void FilterOutput::convert(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t carried = carried_ == foreign::Carried::Never
                                        ? bytes.size()
                                        : std::min(foreign::find(bytes), bytes.size());
        if (carried > 0) {
            // Shift-JIS carries no state from one piece to the next.
            const Piece piece{.bytes = bytes.substr(0, carried),
                              .offset = offset_,
                              .start = CharacterScanner(Encoding::ShiftJIS)};
            converter_->convertPiece(piece, name_);
            offset_ += carried;
        }
        if (carried == bytes.size()) return;
        converter_->convertCharacter(foreign::read(bytes.substr(carried)), offset_, name_);
        offset_ += foreign::kLength;
        bytes.remove_prefix(carried + foreign::kLength);
    }
}

}  // namespace qvtext
