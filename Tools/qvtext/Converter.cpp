#include "Tools/qvtext/Converter.h"

#include <algorithm>
#include <system_error>

#include "Tools/qvtext/Errors.h"
#include "Tools/qvtext/ForeignCharacters.h"

namespace qvtext {

namespace {

// After a character the output lacks, more are likely near: encoding resumes in short
// runs, doubled after each success, so text full of them costs no more than linear time.
constexpr std::size_t kRunAfterFailure = 64;

}  // namespace

Converter::Converter(const ConvertSettings& settings, Sink& output)
    : settings_(settings),
      output_(output),
      decoder_(settings.from),
      encoder_(settings.to, settings.mark),
      replacement_(encodeReplacement()) {}

std::string Converter::encodeReplacement() const {
    if (!settings_.fallback) return {};
    std::string encoded;
    const Units chosen(1, replacementFor(*settings_.fallback));
    if (TextEncoder(settings_.to).encode(chosen, encoded) == 1) return encoded;
    encoded.clear();
    TextEncoder(settings_.to).encode(Units(1, u'?'), encoded);
    return encoded;
}

void Converter::convert(std::istream& in, std::string_view name) {
    startInput();
    ChunkReader reader(in, settings_.from, settings_.chunkSize);
    try {
        while (const auto piece = reader.next()) convertPiece(*piece, name);
    } catch (const std::system_error& error) {
        throw fileError(name, error.code().message());
    }
}

void Converter::finish() {
    encoded_.clear();
    encoder_.finish(encoded_);
    output_.write(encoded_);
}

void Converter::convertPiece(const Piece& piece, std::string_view name) {
    const Decoded decoded = decoder_.decode(piece);
    encodeText(
        decoded.text,
        [&](std::size_t unit) { return piece.offset + decoder_.byteOffsetOfUnit(piece, unit); },
        name);
    if (decoded.badByte) {
        throw invalidInput(name, settings_.from, piece.offset + *decoded.badByte);
    }
    charactersBefore_ += countCodePoints(decoded.text);
}

void Converter::convertCharacter(char32_t character, std::uint64_t offset, std::string_view name) {
    Units units;
    appendCodePoint(character, units);
    encodeText(
        units, [offset](std::size_t) { return offset; }, name);
    ++charactersBefore_;
}

void Converter::encodeText(UnitsView text,
                           const std::function<std::uint64_t(std::size_t)>& byteOffsetOf,
                           std::string_view name) {
    encoded_.clear();
    std::size_t run = text.size();
    for (std::size_t done = 0; done < text.size();) {
        std::size_t end = std::min(text.size(), done + run);
        if (!isCodePointBoundary(text, end)) ++end;
        done += encoder_.encode(text.substr(done, end - done), encoded_);
        if (done == end) {
            run = std::min(run * 2, text.size());
            continue;
        }
        std::size_t length = 0;
        const char32_t lacking = codePointAt(text, done, &length);
        if (settings_.lacking == Lacking::Carried) {
            foreign::append(lacking, encoded_);
        } else if (replacement_.empty()) {
            output_.write(encoded_);
            throw unrepresentable(name, lacking, byteOffsetOf(done),
                                  charactersBefore_ + countCodePoints(text.substr(0, done)),
                                  settings_.to);
        } else {
            encoder_.appendEncoded(replacement_, encoded_);
        }
        done += length;
        run = kRunAfterFailure;
    }
    output_.write(encoded_);
}

}  // namespace qvtext
