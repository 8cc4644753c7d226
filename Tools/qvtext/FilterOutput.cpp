#include "Tools/qvtext/FilterOutput.h"

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/Errors.h"

namespace qvtext {

FilterOutput::FilterOutput(Encoding to, Sink& output, std::string_view command)
    : output_(output), command_(command) {
    if (to != Encoding::ShiftJIS) {
        converter_.emplace(ConvertSettings{.from = Encoding::ShiftJIS, .to = to}, output);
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
        converter_ ? convert(bytes) : output_.write(bytes);
    } catch (const InputError&) {
        failed_ = true;
        throw;
    }
}

void FilterOutput::finish() {
    if (converter_ && !failed_) converter_->finish();
}

void FilterOutput::convert(std::string_view bytes) {
    // Shift-JIS carries no state from one piece to the next.
    const Piece piece{
        .bytes = bytes, .offset = offset_, .start = CharacterScanner(Encoding::ShiftJIS)};
    converter_->convertPiece(piece, name_);
    offset_ += bytes.size();
}

}  // namespace qvtext
