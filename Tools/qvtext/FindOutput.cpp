#include "Tools/qvtext/FindOutput.h"

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/TextDecoder.h"
#include "Tools/qvtext/TextEncoder.h"

namespace qvtext {

namespace {

std::size_t characterColumn(std::string_view before) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < before.size(); ++characters) {
        at += shiftjis::isLeadByte(static_cast<unsigned char>(before[at])) ? 2 : 1;
    }
    return characters + 1;
}

}  // namespace

FindOutput::FindOutput(const FindFormat& format, Sink& output)
    : format_(format), output_(output), text_(format.to, output, "find") {}

void FindOutput::startInput(std::string_view name) {
    name_ = name;
    text_.startInput(name);
}

void FindOutput::line(const MatchedLine& line) {
    std::string prefix = format_.names ? name_ + ":" : std::string();
    prefix += std::to_string(line.number) + ":";
    if (format_.columns) {
        const std::string_view before = line.text.substr(0, line.column);
        prefix += std::to_string(byteColumn(before)) + ":" +
                  std::to_string(characterColumn(before)) + ":";
    }
    output_.write(prefix);
    text_.write(std::string(line.text) + "\n");
}

void FindOutput::count(std::uint64_t matches) {
    output_.write((format_.names ? name_ + ":" : std::string()) + std::to_string(matches) + "\n");
}

void FindOutput::finish() { text_.finish(); }

std::size_t FindOutput::byteColumn(std::string_view before) const {
    if (format_.to == Encoding::ShiftJIS) return before.size() + 1;
    const Piece piece{.bytes = before, .offset = 0, .start = CharacterScanner(Encoding::ShiftJIS)};
    std::string encoded;
    TextEncoder(format_.to).encode(TextDecoder(Encoding::ShiftJIS).decode(piece).text, encoded);
    return encoded.size() + 1;
}

}  // namespace qvtext
