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
    if (settings_.map) encodeMapped({}, {}, name, InputEnd::Reached);
}

void Converter::finish() {
    encoded_.clear();
    encoder_.finish(encoded_);
    output_.write(encoded_);
}

void Converter::convertPiece(const Piece& piece, std::string_view name) {
    const Decoded decoded = decoder_.decode(piece);
    const auto lineAt = [&](std::size_t unit) {
        LineEndCounter lines = linesBefore_;
        lines.addRun(UnitsView(decoded.text).substr(0, unit));
        return lines.line();
    };
    const PlaceOf placeOf = [&](std::size_t unit, std::size_t units) {
        const std::size_t start = decoder_.byteOffsetOfUnit(piece, unit);
        // Escapes that follow the character are not its bytes.
        const std::size_t end = std::min(decoder_.byteOffsetOfUnit(piece, unit + units),
                                         piece.bytes.find('\x1B', start + 1));
        return Place{.offset = piece.offset + start,
                     .line = lineAt(unit),
                     .character = charactersBefore_ + countCodePoints(decoded.text.substr(0, unit)),
                     .bytes = piece.bytes.substr(start, end - start)};
    };
    if (settings_.map) {
        encodeMapped(decoded.text, placeOf, name, InputEnd::NotYet);
    } else {
        encodeText(decoded.text, placeOf, name);
    }
    if (decoded.badByte) {
        const std::string_view rest = piece.bytes.substr(*decoded.badByte);
        throw invalidInput(name, settings_.from,
                           {.offset = piece.offset + *decoded.badByte,
                            .line = lineAt(decoded.text.size()),
                            .bytes = rest.substr(0, badCharacterLength(rest))});
    }
    charactersBefore_ += countCodePoints(decoded.text);
    linesBefore_.addRun(UnitsView(decoded.text));
}

void Converter::encodeMapped(UnitsView text, const PlaceOf& placeOf, std::string_view name,
                             InputEnd end) {
    Units joined;
    const std::size_t carried = pending_.size();
    if (carried > 0) {
        joined = pending_;
        if (!text.empty()) joined.append(text.data(), text.size());
        text = joined;
        pending_.clear();
    }
    // Units carried from the piece before stood where that piece left them.
    const Place carriedPlace = pendingPlace_;
    const PlaceOf at = [&](std::size_t unit, std::size_t units) {
        return unit < carried ? carriedPlace : placeOf(unit - carried, units);
    };
    for (std::size_t done = 0; done < text.size();) {
        const auto from = [&, done](std::size_t unit, std::size_t units) {
            return at(done + unit, units);
        };
        auto match = settings_.map->next(text.substr(done));
        const bool unknownYet = match && match->replacement.empty() && match->what.empty();
        if (match && match->mayGoOn && end == InputEnd::NotYet) {
            encodeText(text.substr(done, match->unit), from, name);
            pending_ = text.substr(done + match->unit);
            pendingPlace_ = at(done + match->unit, pending_.size());
            return;
        }
        if (!match || unknownYet) return encodeText(text.substr(done), from, name);
        encodeText(text.substr(done, match->unit), from, name);
        const std::size_t start = done + match->unit;
        if (match->replacement.empty()) {
            throw unmapped(name, match->what, at(start, match->units), match->lack);
        }
        encodeText(
            match->replacement, [&](std::size_t, std::size_t) { return at(start, match->units); },
            name);
        done = start + match->units;
    }
}

std::size_t Converter::badCharacterLength(std::string_view rest) const {
    if (isUTF16(settings_.from)) return std::min<std::size_t>(rest.size(), 2);
    if (settings_.from == Encoding::ISO2022JP) return std::min<std::size_t>(rest.size(), 1);
    const std::size_t measured = CharacterScanner(settings_.from).measure(rest);
    return measured == 0 ? rest.size() : measured;
}

void Converter::convertCharacter(char32_t character, std::uint64_t offset, std::string_view name) {
    Units units;
    appendCodePoint(character, units);
    encodeText(
        units, [offset](std::size_t, std::size_t) { return Place{.offset = offset}; }, name);
    ++charactersBefore_;
}

void Converter::encodeText(UnitsView text, const PlaceOf& placeOf, std::string_view name) {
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
            throw unrepresentable(name, lacking, placeOf(done, length), settings_.to,
                                  settings_.hint);
        } else {
            encoder_.appendEncoded(replacement_, encoded_);
        }
        done += length;
        run = kRunAfterFailure;
    }
    output_.write(encoded_);
}

}  // namespace qvtext
